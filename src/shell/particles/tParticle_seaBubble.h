// A bubble rising under water; it thins out in the last 100 px and bursts at the water line.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticle_seaBubble : public tParticle {
public:
    float ceiling = 0;
    float ySpeed = 0;
    int frame = 0;

    static std::shared_ptr<tParticle_seaBubble> init2(float x, float y, float ceiling);
    // A diver's breath: its small differences come from the breath's number, not from the game's random
    // numbers, so that divers breathing changes nothing else the level draws by chance.
    static std::shared_ptr<tParticle_seaBubble> breath(float x, float y, float ceiling, unsigned number);
    void doEvents() override;
    void draw() override;
};
