/*
 * Drops a tinted steam sprite down the screen with random speed, drift and size, at full opacity
 * throughout.
 */
#include "shell/particles/tParticle_airshipSmoke.h"

#include "platform/system.h"
#include "shell/globals.h"

// No life is set, so age must not be called on this kind: with LifeLeft at 0 it would flag the
// puff on its first frame.
std::shared_ptr<tParticle_airshipSmoke> tParticle_airshipSmoke::init(float x, float y) {
    auto particle = std::make_shared<tParticle_airshipSmoke>();
    particle->img = g.imgSteamParticle;
    particle->dx = x;
    particle->dy = y;
    particle->vy = float(platform::Rand(70, 90));
    particle->vx = float(platform::Rnd(-15, 15));
    particle->rotation = float(platform::Rnd(0, 360));
    particle->scale = float(platform::Rnd(0.8, 1.8));
    return particle;
}

void tParticle_airshipSmoke::doEvents() {
    dx += vx * g.gameDelta;
    dy += vy * g.gameDelta;
    // The 100 px margin lets the sprite clear the bottom edge before it is dropped.
    if (dy > float(g.virtualHeight) + 100) remove = 1;
}

void tParticle_airshipSmoke::draw() {
    platform::SetColor(200, 200, 200);
    drawStandard(0);
    platform::SetColor(255, 255, 255);
}
