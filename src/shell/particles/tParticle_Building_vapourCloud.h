// A wisp of cloud drawn into a vapour trap: it comes in from up to 100 px away, fading in and shrinking to
// nothing as it reaches the trap in one second.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticle_Building_vapourCloud : public tParticle {
public:
    float xSpeed = 0;
    float ySpeed = 0;
    float sSpeed = 0;

    static std::shared_ptr<tParticle_Building_vapourCloud> init(float x, float y);
    void doEvents() override;
    void draw() override;
};
