// A hot pink puff from a broken pipe. While it is still thick it scalds the walking workers it touches
// and sends them running home; the steam over a scalded worker is the same puff without a level to harm.
#pragma once

#include <memory>

#include "shell/particles/tParticle_Building_bakerySteam.h"

// What a puff can scald: the level answers for its walking workers near a point.
class tSteamVictims {
public:
    virtual ~tSteamVictims() = default;
    virtual void scaldWalkersWithin(float x, float y, float distance) = 0;
};

class tParticle_Building_PipeSteam : public tParticle_Building_bakerySteam {
public:
    // Set by the pipe that blows the puff; none for a puff that harms nobody.
    tSteamVictims* level = nullptr;

    static constexpr float kScaldingAlpha = 0.3f;
    static constexpr float kScaldDistance = 20;

    static std::shared_ptr<tParticle_Building_PipeSteam> init(float x, float y);
    void doEvents() override;
    void draw() override;
};

// The steam that rises from a scalded worker: a pipe puff straight up, harmless.
struct tParticle_Building_BurnedSteam {
    static std::shared_ptr<tParticle_Building_PipeSteam> init(float x, float y);
};
