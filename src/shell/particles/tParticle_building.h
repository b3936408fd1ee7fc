// A spark of the rings that burst out of a finished building or a cleared obstacle. Angle 0 points down.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticle_building : public tParticle {
public:
    float vx = 0;
    float vy = 0;

    static std::shared_ptr<tParticle_building> init(float x, float y, float angle, float speed);
    void doEvents() override;
};
