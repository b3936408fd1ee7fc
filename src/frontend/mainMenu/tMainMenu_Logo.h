// The game's logo, top left, unrolled like a scroll: the roll moves right and reveals the logo behind it.
#pragma once

#include <memory>

#include "platform/graphics.h"

class tMainMenu_Logo {
public:
    static std::shared_ptr<tMainMenu_Logo> init();
    void doEvents();
    void draw() const;

    platform::ImageRef img;
    platform::ImageRef imgRoll;
    float dx = 15;
    float dy = 15;
    float sx = 1;  // revealed width
    float maxX = 0;
    float rollSpeed = 400;  // pixels per second
};
