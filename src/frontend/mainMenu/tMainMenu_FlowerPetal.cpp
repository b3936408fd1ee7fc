/*
 * Moves and draws one petal, whose vx tells its two states apart: 0 at rest, above 0 in flight.
 * blowaway starts a flight with random speed and wave, and doEvents advances it until the petal is
 * well past the right edge. resetMe then stays 1 until reset puts the petal back, invisible and at
 * rest.
 */
#include "frontend/mainMenu/tMainMenu_FlowerPetal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/platform.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr float kDegrees = float(std::numbers::pi / 180);
constexpr float kOffScreen = 100;
}  // namespace

std::shared_ptr<tMainMenu_FlowerPetal> tMainMenu_FlowerPetal::init(float x, float y) {
    auto petal = std::make_shared<tMainMenu_FlowerPetal>();
    petal->img = tImages::getImage("mm.zevo.petal");
    petal->placeAround(x, y);
    petal->alpha = kRestingAlpha;
    petal->rotation = float(platform::Rand(0, 360));
    return petal;
}

void tMainMenu_FlowerPetal::placeAround(float x, float y) {
    const float r = float(platform::Rand(15, 30));
    const float a = float(platform::Rand(0, 360)) * kDegrees;
    dx = x + r * std::sin(a);
    dy = y + r * std::cos(a);
}

void tMainMenu_FlowerPetal::blowaway() {
    vx = float(platform::Rand(100, 300));
    vy = float(platform::Rand(-40, -5));
    vxFreq = float(platform::Rand(100, 400));
    vyAmp = float(platform::Rand(5, 30));
    rotationSpeed = float(platform::Rand(40, 120));
}

void tMainMenu_FlowerPetal::doEvents() {
    if (vx > 0) {
        dx += vx * g.gameDelta;
        dy += vy * g.gameDelta;
        disttravelled += vx * g.gameDelta;
        // One wave spans vxFreq pixels of travel: with vxFreq 200 and vyAmp 20, 50 pixels flown
        // give sin(90 degrees) * 20 = 20. blowaway sets vxFreq to at least 100 together with vx,
        // so a flying petal never divides by 0.
        yAdd = std::sin(std::fmod(disttravelled, vxFreq) / vxFreq * 360 * kDegrees) * vyAmp;
        if (dx > float(g.virtualWidth) + kOffScreen) resetMe = 1;
    }
    // After a reset the fade from 0 to 0.8 takes one second.
    if (alpha < kRestingAlpha) alpha = std::min(alpha + kRestingAlpha * g.gameDelta, kRestingAlpha);
}

void tMainMenu_FlowerPetal::reset(float x, float y) {
    placeAround(x, y);
    vx = 0;
    vy = 0;
    yAdd = 0;
    disttravelled = 0;
    alpha = 0;
    resetMe = 0;
}

void tMainMenu_FlowerPetal::draw() const {
    platform::SetAlpha(alpha);
    platform::SetRotation(rotation);
    platform::DrawImage(img, dx, dy + yAdd);
    bl::resetTransform();
}
