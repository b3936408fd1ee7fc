/*
 * Places an arrow around a point and swings it along its own axis; reposition must be called again
 * before each draw, because drawing clears the request.
 */
#include "level/tutorial/tArrow.h"

#include <cmath>
#include <numbers>

#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
float sinDegrees(float degrees) {
    return std::sin(degrees * std::numbers::pi_v<float> / 180);
}
float cosDegrees(float degrees) {
    return std::cos(degrees * std::numbers::pi_v<float> / 180);
}
}  // namespace

tArrowRef tArrow::init() {
    auto arrow = std::make_shared<tArrow>();
    arrow->img = tImages::getImage("tutorial.arrow");
    arrow->maxTime = kBobMillis;
    arrow->oDist = kBobDistance;
    return arrow;
}

void tArrow::reposition(float x, float y, float angle, float dist) {
    active = 1;
    targetx = x;
    targety = y;
    rotation = angle;
    // With y growing downwards, angle 0 and dist 100 give (x, y - 100), and angle 90 gives (x +
    // 100, y).
    dx = x + dist * sinDegrees(angle);
    dy = y - dist * cosDegrees(angle);
}

void tArrow::doEvents() {
    timer += 1000 * g.gameDelta;
    // A long frame (the first after loading) could be several swings; only where in the swing counts.
    if (maxTime > 0 && timer > maxTime) timer = std::fmod(timer, maxTime);
    // A full sine per maxTime: at 300 of 1200 ms the arrow is 40 px further out, at 900 ms 40 px
    // closer in.
    const float swing = maxTime > 0 ? oDist * sinDegrees(360 * timer / maxTime) : 0;
    ox = swing * sinDegrees(rotation);
    oy = -swing * cosDegrees(rotation);
}

void tArrow::draw() {
    if (active != 1) return;
    platform::SetRotation(rotation);
    platform::DrawImage(img, dx + ox, dy + oy, 0);
    platform::SetRotation(0);
    active = 0;
}
