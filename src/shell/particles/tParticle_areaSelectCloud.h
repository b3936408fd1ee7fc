// A cloud drifting over the world map. It rides a huge circle whose centre lies far below the screen, so it
// crosses the map left to right on a gentle arc, tilted with its angle, and starts again at the left.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticle_areaSelectCloud : public tParticle {
public:
    float angularSpeed = 0;  // degrees per second
    float angle = 0;
    float radius = 0;
    float ox = 150;
    float oy = 4000;

    static constexpr float kFirstAngle = -10;
    static constexpr float kLastAngle = 20;

    static std::shared_ptr<tParticle_areaSelectCloud> init();
    void doEvents() override;
    void draw() override;

protected:
    void setUp();
    float anyRadius() const;
};
