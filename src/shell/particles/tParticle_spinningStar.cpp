/*
 * Throws a star from a point at a given angle and speed, spinning at random, and draws it at just
 * under half size. init gives straight flight in the first colour; init2 adds gravity and a colour
 * to the same star.
 */
#include "shell/particles/tParticle_spinningStar.h"

#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tImages.h"

std::shared_ptr<tParticle_spinningStar> tParticle_spinningStar::init(float x, float y, float angle, float speed) {
    auto particle = std::make_shared<tParticle_spinningStar>();
    particle->img = tImages::getImage("particle.star");
    particle->dx = x;
    particle->dy = y;
    particle->vx = sinDegrees(angle) * speed;
    // Screen y grows downwards, hence the minus: angle 0 at speed 50 gives a vy of -50, and angle
    // 90 a vx of 50.
    particle->vy = -cosDegrees(angle) * speed;
    particle->rotationSpeed = float(platform::Rand(-140, 140));
    particle->setLife(3000);
    return particle;
}

std::shared_ptr<tParticle_spinningStar> tParticle_spinningStar::init2(float x, float y, float angle, float speed,
                                                                      float gravity, int colourIndex) {
    auto particle = init(x, y, angle, speed);
    particle->gravity = gravity;
    particle->colourIndex = colourIndex;
    return particle;
}

void tParticle_spinningStar::doEvents() {
    age();
    spin();
    dx += vx * g.gameDelta;
    dy += vy * g.gameDelta;
    vy += gravity * g.gameDelta;
    // The star stays opaque for the first 750 of its 3000 ms.
    lateFade();
}

void tParticle_spinningStar::draw() {
    platform::SetAlpha(alpha);
    platform::SetScale(scale * 0.45f, 0.45f);
    platform::SetRotation(rotation);
    // The colours are frames of the one star image, so colourIndex must be a frame it has.
    if (img) platform::DrawImage(img, dx, dy, colourIndex);
    bl::resetTransform();
}
