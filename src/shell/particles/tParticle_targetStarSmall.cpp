/*
 * Moves and draws one short-lived star that drifts upward while its width swings with its spin, so
 * it seems to turn like a coin.
 */
#include "shell/particles/tParticle_targetStarSmall.h"

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/tImages.h"

std::shared_ptr<tParticle_targetStarSmall> tParticle_targetStarSmall::init(float x, float y) {
    auto particle = std::make_shared<tParticle_targetStarSmall>();
    particle->img = tImages::getImage("particle.star");
    particle->dx = x;
    particle->dy = y;
    particle->vy = -30;
    particle->rotationSpeed = float(platform::Rand(90, 140));
    particle->setLife(800);
    return particle;
}

void tParticle_targetStarSmall::doEvents() {
    age();
    spin();
    // Only the width uses this: full at 90 degrees, edge-on at 180, mirrored at 270.
    scale = sinDegrees(rotation);
    dy += vy * g.gameDelta;
    lateFade();
}

void tParticle_targetStarSmall::draw() {
    platform::SetAlpha(alpha);
    platform::SetScale(scale * 0.3f, 0.3f);
    if (img) platform::DrawImage(img, dx, dy, 0);
    platform::SetScale(1, 1);
    platform::SetAlpha(1);
}
