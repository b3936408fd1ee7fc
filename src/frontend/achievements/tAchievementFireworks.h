// The fireworks of the achievement board: bursts of ten spinning stars in one colour, with a bang, made where
// the board asks and, once started, at random points above the ropes every 50 to 400 ms.
#pragma once

#include <memory>

#include "shell/particles/tParticles.h"

class tAchievementFireworks {
public:
    tParticlesRef particles;
    float timer = 500;  // ms until the next random burst

    static std::shared_ptr<tAchievementFireworks> init2();
    void doevents();
    void draw();
    // One burst at (x, y), or at a random point when x is 0.
    void createStars(float x, float y);
    void createStandardBurst(float x, float y);
};
