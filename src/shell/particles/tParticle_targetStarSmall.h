// A small star dropped along a met goal's line; it floats up, flipping about its upright axis.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticle_targetStarSmall : public tParticle {
public:
    float vx = 0;
    float vy = 0;

    static std::shared_ptr<tParticle_targetStarSmall> init(float x, float y);
    void doEvents() override;
    void draw() override;
};
