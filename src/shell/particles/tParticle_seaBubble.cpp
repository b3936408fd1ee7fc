/*
 * Raises a bubble at constant speed and ties its opacity to the distance left below the ceiling.
 * Both factories pass their variations to makeBubble, one from random numbers and one from a
 * number the caller gives.
 */
#include "shell/particles/tParticle_seaBubble.h"

#include <algorithm>

#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {

std::shared_ptr<tParticle_seaBubble> makeBubble(float x, float y, float ceiling, float shift, float ySpeed, int frame) {
    auto particle = std::make_shared<tParticle_seaBubble>();
    particle->dx = x + shift;
    particle->dy = y;
    particle->ceiling = ceiling;
    particle->ySpeed = ySpeed;
    particle->frame = frame;
    particle->img = tImages::getImage("particle.bubble");
    particle->alpha = y < ceiling ? 0 : 1;
    return particle;
}

}  // namespace

std::shared_ptr<tParticle_seaBubble> tParticle_seaBubble::init2(float x, float y, float ceiling) {
    const float shift = float(platform::Rnd(-3, 3));
    // Drawn into locals so that the order of the random numbers is fixed; among the arguments of
    // one call it would be unspecified.
    const float ySpeed = float(platform::Rnd(-80, -40));
    return makeBubble(x, y, ceiling, shift, ySpeed, platform::Rand(0, 3));
}

std::shared_ptr<tParticle_seaBubble> tParticle_seaBubble::breath(float x, float y, float ceiling,
                                                                 unsigned number) {
    // The unsigned product wraps and scatters neighbouring numbers; separate bits then pick shift,
    // speed and frame within init2's ranges. Number 1 gives a shift of 1, a speed of -76 and frame
    // 1.
    const unsigned mixed = number * 2654435761u;
    return makeBubble(x, y, ceiling, float(int((mixed >> 24) % 7) - 3), float(-40 - int((mixed >> 16) % 41)),
                      int((mixed >> 8) % 4));
}

void tParticle_seaBubble::doEvents() {
    dy += ySpeed * g.gameDelta;
    if (dy < ceiling) {
        remove = 1;
        return;
    }
    // 25 px below the ceiling gives 0.25; from 100 px down the bubble is opaque.
    alpha = std::clamp((dy - ceiling) / 100, 0.0f, 1.0f);
}

void tParticle_seaBubble::draw() {
    platform::SetAlpha(alpha);
    if (img) platform::DrawImage(img, dx, dy, frame);
    bl::resetTransform();
}
