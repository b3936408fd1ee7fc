/*
 * Shared ageing, fading, turning and drawing for the particle kinds. A kind calls setLife once,
 * then age before fade or lateFade in its doEvents, so that the opacity follows the life just
 * updated.
 */
#include "shell/particles/tParticle.h"

#include <cmath>

#include "shell/bl.h"
#include "shell/globals.h"

void tParticle::setLife(float ms) {
    LifeTime = ms;
    LifeLeft = ms;
}

void tParticle::age() {
    LifeLeft -= 1000 * g.gameDelta;
    if (LifeLeft <= 0) remove = 1;
}

void tParticle::fade() {
    alpha = LifeTime > 0 ? LifeLeft / LifeTime : 0;
}

void tParticle::lateFade() {
    // With a life of 3000 ms the divisor is 2250, so alpha stays at 1 or above until 750 ms have
    // passed.
    alpha = LifeTime > 0 ? LifeLeft / (0.75f * LifeTime) : 0;
}

void tParticle::spin() {
    rotation += rotationSpeed * g.gameDelta;
    // One correction is enough only while a frame turns the sprite by less than a full circle.
    if (rotation > 360) rotation -= 360;
    if (rotation < 0) rotation += 360;
}

void tParticle::draw() {
    drawStandard(0);
}

void tParticle::drawStandard(int frame) {
    platform::SetAlpha(alpha);
    platform::SetRotation(rotation);
    platform::SetScale(scale, scale);
    if (img) platform::DrawImage(img, dx, dy, frame);
    bl::resetTransform();
}

namespace {
// The quarter turn `degrees` is on, when it is one exactly.
bool quarterTurn(double degrees, int& quarter) {
    const double q = degrees / 90.0;
    if (q != std::floor(q)) return false;
    // The inner fmod keeps the sign, so 4 is added before the second: -90 gives -1, then 3, and a
    // sine of -1.
    quarter = int(std::fmod(std::fmod(q, 4.0) + 4.0, 4.0));
    return true;
}
}  // namespace

float sinDegrees(float degrees) {
    static constexpr float kSin[4] = {0, 1, 0, -1};
    int quarter = 0;
    if (quarterTurn(degrees, quarter)) return kSin[quarter];
    return float(std::sin(double(degrees) * 3.141592653589793 / 180.0));
}

float cosDegrees(float degrees) {
    static constexpr float kCos[4] = {1, 0, -1, 0};
    int quarter = 0;
    if (quarterTurn(degrees, quarter)) return kCos[quarter];
    return float(std::cos(double(degrees) * 3.141592653589793 / 180.0));
}
