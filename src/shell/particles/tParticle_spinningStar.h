// A spinning star thrown out of a burst (a goal's line reached, a pair found, a firework); angle 0 points
// up, and gravity bends its flight down.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticle_spinningStar : public tParticle {
public:
    float vx = 0;
    float vy = 0;
    float gravity = 0;
    int colourIndex = 0;

    static std::shared_ptr<tParticle_spinningStar> init(float x, float y, float angle, float speed);
    static std::shared_ptr<tParticle_spinningStar> init2(float x, float y, float angle, float speed, float gravity,
                                                         int colourIndex);
    void doEvents() override;
    void draw() override;
};
