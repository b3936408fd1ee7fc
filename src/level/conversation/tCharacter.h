// A character of a level's opening scene, standing on the bottom edge of the screen: the picture of its
// name, mirrored when it faces left, showing the frame of the expression it was last given.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"

class tCharacter;
using tCharacterRef = std::shared_ptr<tCharacter>;

class tCharacter {
public:
    platform::ImageRef img;
    std::string name;  // as the script writes it
    float dx = 0;
    float dy = 0;
    float scale = 1;  // 1, or -1 mirrored
    int emotion = 0;  // the expression code last applied; 0 none
    int frame = 0;

    static tCharacterRef init(const std::string& name, float x, float scale);
    void chooseCharacterImage();
    void updateEmotion(int expression);
    void draw() const;

    // Whether the game has a picture for this name (letter case ignored).
    static bool isKnown(const std::string& name);
};
