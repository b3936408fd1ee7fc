// A grey puff left behind the airship; it sinks until it is below the screen.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticle_airshipSmoke : public tParticle {
public:
    float vx = 0;
    float vy = 0;

    static std::shared_ptr<tParticle_airshipSmoke> init(float x, float y);
    void doEvents() override;
    void draw() override;
};
