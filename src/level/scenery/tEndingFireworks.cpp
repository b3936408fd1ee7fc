/*
 * Counts a timer down and throws a burst of stars each time it runs out, then sets a new random
 * wait. The stars live in the object's own particle system, which it must step and draw itself.
 */
#include "level/scenery/tEndingFireworks.h"

#include <string>

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_spinningStar.h"
#include "shell/soundLib.h"

namespace {
constexpr float kStarGravity = 30;
}

std::shared_ptr<tEndingFireworks> tEndingFireworks::init2() {
    auto fireworks = std::make_shared<tEndingFireworks>();
    fireworks->setUp("", 0, 0, 1, 1, 0, 0);
    fireworks->particles = tParticles::init();
    fireworks->timer = kFirstBurstMs;
    return fireworks;
}

void tEndingFireworks::doEvents() {
    timer -= 1000 * g.gameDelta;
    if (timer <= 0) {
        createStars(0, 0);
        // The overshoot is dropped, so one step gives one burst at most, however long the frame
        // took.
        timer = float(platform::Rand(50, 400));
    }
    particles->doEvents();
}

void tEndingFireworks::draw(int) {
    particles->draw();
}

void tEndingFireworks::createStars(float x, float y) {
    // Only x is tested: with x at 0 a given y is replaced too.
    if (x == 0) {
        x = float(platform::Rand(70, 950));
        y = float(platform::Rand(50, 500));
    }
    createStandardBurst(x, y);
}

void tEndingFireworks::createStandardBurst(float x, float y) {
    const int colour = platform::Rand(0, kColours - 1);
    // Starting at 1 gives 36, 72 and so on to 360, ten even steps round a full circle.
    for (int i = 1; i <= kStarsPerBurst; ++i)
        particles->add(tParticle_spinningStar::init2(x, y, float(36 * i), float(platform::Rand(80, 90)),
                                                     kStarGravity, colour));
    soundLib::playASound("firework" + std::to_string(platform::Rand(1, kBangs)), 0);
}
