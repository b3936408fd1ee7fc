// A puff of steam that rises, swells and fades: over a working bakery, foundry or console.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticle_Building_bakerySteam : public tParticle {
public:
    float xSpeed = 0;
    float ySpeed = 0;
    float sSpeed = 0;

    static std::shared_ptr<tParticle_Building_bakerySteam> init(float x, float y);
    void doEvents() override;
    // A puff at (x, y) drifting sideways at `xSpeed` and swelling by `growth` a second.
    void setUp(float x, float y, float xSpeed, float growth);
};
