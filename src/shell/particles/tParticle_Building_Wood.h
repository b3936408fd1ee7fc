// A chip knocked off by a worker's stroke while building or clearing: it hops up, tumbles and falls.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticle_Building_Wood : public tParticle {
public:
    int frame = 0;
    float xSpeed = 0;
    float ySpeed = 0;
    float yAccel = 0;

    // `frame` is the first of the chip kind's three frames; one of them is picked.
    static std::shared_ptr<tParticle_Building_Wood> init(float x, float y, int frame);
    void doEvents() override;
    void draw() override;
};
