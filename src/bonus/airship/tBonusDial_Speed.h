// The speed dial at the lower left of the airship level: it slides in once the opening scene is over and
// its needle points at the ship's speed step.
#pragma once

#include <memory>

#include "platform/graphics.h"

class tLevelAirship;

class tBonusDial_Speed {
public:
    platform::ImageRef backImage;
    platform::ImageRef arrowImage;
    float dx = 0;
    float dy = 0;
    float arrowAngle = 0;  // degrees
    float angleWanted = 0;
    tLevelAirship* parent = nullptr;
    float moveTimer = 0;  // ms of the slide in
    float startDx = -80;
    float endDx = 0;

    static std::shared_ptr<tBonusDial_Speed> init(float x, float y, tLevelAirship* level);
    void doEvents();
    void draw();
    // The needle's angle for a speed step: 225 degrees at rest, a quarter turn more for each step.
    static float angleOfSpeed(int speed);
};
