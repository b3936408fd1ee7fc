// A puff of dust that drifts a little and fades: a burst rock, a wrecked house.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticle_dust : public tParticle {
public:
    float vx = 0;
    float vy = 0;

    static std::shared_ptr<tParticle_dust> init(float x, float y);
    void doEvents() override;
};
