/*
 * Moves, swells and fades a steam puff; setUp holds the common start values, so that derived puffs
 * differ only in drift and growth.
 */
#include "shell/particles/tParticle_Building_bakerySteam.h"

#include "platform/system.h"
#include "shell/globals.h"

std::shared_ptr<tParticle_Building_bakerySteam> tParticle_Building_bakerySteam::init(float x, float y) {
    auto particle = std::make_shared<tParticle_Building_bakerySteam>();
    particle->setUp(x, y, float(platform::Rnd(-5, 5)), 1);
    return particle;
}

void tParticle_Building_bakerySteam::setUp(float x, float y, float drift, float growth) {
    img = g.imgSteamParticle;
    dx = x;
    dy = y;
    xSpeed = drift;
    ySpeed = float(platform::Rnd(-40, -20));
    rotation = float(platform::Rand(0, 360));
    sSpeed = growth;
    // Starts at quarter size; over the 1.5 seconds of life a growth of 1 brings it to about 1.75,
    // and 1.5 to about 2.5.
    scale = 0.25f;
    setLife(1500);
}

void tParticle_Building_bakerySteam::doEvents() {
    age();
    fade();
    dx += xSpeed * g.gameDelta;
    dy += ySpeed * g.gameDelta;
    scale += sSpeed * g.gameDelta;
}
