/*
 * Sends a glowing dot outwards at constant speed from a point, fading as it goes.
 */
#include "shell/particles/tParticle_building.h"

#include "shell/globals.h"

std::shared_ptr<tParticle_building> tParticle_building::init(float x, float y, float angle, float speed) {
    auto particle = std::make_shared<tParticle_building>();
    particle->img = g.imgParticleGlowDot;
    particle->vx = sinDegrees(angle) * speed;
    particle->vy = cosDegrees(angle) * speed;
    // The ring starts half a second out from the centre.
    particle->dx = x + 0.5f * particle->vx;
    particle->dy = y + 0.5f * particle->vy;
    // Together with the half-second head start, a speed of 100 carries the spark from 50 px to
    // about 210 px from the centre.
    particle->setLife(1600);
    return particle;
}

void tParticle_building::doEvents() {
    age();
    dx += vx * g.gameDelta;
    dy += vy * g.gameDelta;
    fade();
}
