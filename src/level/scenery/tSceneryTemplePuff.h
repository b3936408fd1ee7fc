// One puff of steam from a temple-bottom vent: it shoots out along its kind's curve for 1.5 s, fading.
#pragma once

#include <memory>

#include "platform/graphics.h"

constexpr int PUFF_SIDEWAYS = 0;
constexpr int PUFF_RISING_LEFT = 1;
constexpr int PUFF_RISING_RIGHT = 2;

class tSceneryTemplePuff {
public:
    platform::ImageRef img;
    float dx = 0;
    float dy = 0;
    int finished = 0;
    int puffType = 0;
    int ani_currentFrame = 0;
    float dxOffset = 0;
    float dyOffset = 0;
    float dxDist = 0;
    float dyDist = 0;
    float ang = 0;
    float angSpeed = 60;
    float alpha = 1;
    float scale = 1;

    static std::shared_ptr<tSceneryTemplePuff> init(float x, float y, int kind);
    // One step of `step` seconds.
    void doEvents(float step);
    void draw() const;
};

using tSceneryTemplePuffRef = std::shared_ptr<tSceneryTemplePuff>;
