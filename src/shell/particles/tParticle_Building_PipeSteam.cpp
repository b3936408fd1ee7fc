/*
 * Builds two kinds of puff on the bakery steam's motion and tints both; only one whose level was
 * set after init scalds anybody.
 */
#include "shell/particles/tParticle_Building_PipeSteam.h"

#include "platform/system.h"

std::shared_ptr<tParticle_Building_PipeSteam> tParticle_Building_PipeSteam::init(float x, float y) {
    auto particle = std::make_shared<tParticle_Building_PipeSteam>();
    particle->setUp(x, y, float(platform::Rnd(-5, 5)), 1.5f);
    return particle;
}

std::shared_ptr<tParticle_Building_PipeSteam> tParticle_Building_BurnedSteam::init(float x, float y) {
    auto particle = std::make_shared<tParticle_Building_PipeSteam>();
    particle->setUp(x, y, 0, 1);
    return particle;
}

void tParticle_Building_PipeSteam::doEvents() {
    tParticle_Building_bakerySteam::doEvents();
    // The base call has just updated alpha. With a life of 1500 ms, 0.3 is reached at 450 ms left,
    // so a puff scalds for about its first 1050 ms.
    if (alpha > kScaldingAlpha && level) level->scaldWalkersWithin(dx, dy, kScaldDistance);
}

void tParticle_Building_PipeSteam::draw() {
    platform::SetColor(255, 100, 100);
    drawStandard(0);
    platform::SetColor(255, 255, 255);
}
