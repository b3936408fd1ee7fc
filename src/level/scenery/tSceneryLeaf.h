// One falling leaf of a leaf collection: it sways on a small ellipse around the point it falls through,
// turning as it goes, and starts again above the screen once it has fallen out of the bottom.
#pragma once

#include <memory>

#include "platform/graphics.h"

class tSceneryLeaf {
public:
    float dx = 0;
    float dy = 0;
    float fallSpeed = 0;   // px/s
    float floatSpeed = 0;  // degrees/s of the sway
    float rotSpeed = 0;    // degrees/s
    float angled = 0;
    float heightDiff = 0;
    float widthDiff = 0;
    float rotation = 0;
    int layer = 0;
    platform::ImageRef img;

    static std::shared_ptr<tSceneryLeaf> init(int layer);
    void doEvents();
    void draw() const;
};

using tSceneryLeafRef = std::shared_ptr<tSceneryLeaf>;
