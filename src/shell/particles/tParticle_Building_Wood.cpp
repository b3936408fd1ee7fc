/*
 * Throws a chip with random sideways speed and spin, then moves it under a constant downward pull
 * while it fades over 3.5 seconds.
 */
#include "shell/particles/tParticle_Building_Wood.h"

#include "platform/system.h"
#include "shell/globals.h"

std::shared_ptr<tParticle_Building_Wood> tParticle_Building_Wood::init(float x, float y, int frame) {
    auto particle = std::make_shared<tParticle_Building_Wood>();
    particle->img = g.imgParticleBuilding;
    particle->dx = x;
    particle->dy = y;
    particle->frame = frame + platform::Rand(0, 2);
    particle->xSpeed = float(platform::Rnd(-40, 40));
    particle->ySpeed = float(platform::Rnd(-20, -5));
    particle->yAccel = 20;
    particle->rotationSpeed = float(platform::Rand(-180, 180));
    particle->setLife(3500);
    return particle;
}

void tParticle_Building_Wood::doEvents() {
    age();
    dx += xSpeed * g.gameDelta;
    dy += ySpeed * g.gameDelta;
    // The upward start of 5 to 20 px a second is used up after 0.25 to 1 second at 20 px per
    // second squared; from then on the chip falls.
    ySpeed += yAccel * g.gameDelta;
    fade();
    rotation += rotationSpeed * g.gameDelta;
    if (rotation > 360) rotation -= 360;
    if (rotation < 0) rotation += 360;
}

void tParticle_Building_Wood::draw() {
    drawStandard(frame);
}
