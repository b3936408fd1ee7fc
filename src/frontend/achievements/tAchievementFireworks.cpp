/*
 * Fires a burst at a random point whenever its countdown runs out, while a caller can set one off
 * at a chosen place through createStars. All stars go into one particle set, which doevents moves
 * on and draw shows.
 */
#include "frontend/achievements/tAchievementFireworks.h"

#include <string>

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_spinningStar.h"
#include "shell/soundLib.h"

namespace {
constexpr int kStarsPerBurst = 10;
constexpr int kBurstColours = 5;
constexpr int kBangs = 5;
}  // namespace

std::shared_ptr<tAchievementFireworks> tAchievementFireworks::init2() {
    auto fireworks = std::make_shared<tAchievementFireworks>();
    fireworks->particles = tParticles::init();
    return fireworks;
}

void tAchievementFireworks::doevents() {
    timer -= 1000 * g.gameDelta;
    if (timer <= 0) {
        createStars(0, 0);
        // Set anew, not added to, so one call makes at most one random burst however long the
        // frame was.
        timer = float(platform::Rand(50, 400));
    }
    particles->doEvents();
}

void tAchievementFireworks::draw() {
    particles->draw();
}

void tAchievementFireworks::createStars(float x, float y) {
    // Only x is tested: a call with (0, 300) loses its y as well and lands at random.
    if (x == 0) {
        x = float(platform::Rand(70, 950));
        y = float(platform::Rand(50, 500));
    }
    createStandardBurst(x, y);
}

void tAchievementFireworks::createStandardBurst(float x, float y) {
    const int colour = platform::Rand(0, kBurstColours - 1);
    // Counting from 1 to 10 gives 36, 72 and so on up to 360, which spreads the stars evenly
    // around a full circle.
    for (int i = 1; i <= kStarsPerBurst; ++i)
        particles->add(
            tParticle_spinningStar::init2(x, y, 36.0f * float(i), float(platform::Rand(80, 90)), 30, colour));
    soundLib::playASound("firework" + std::to_string(platform::Rand(1, kBangs)), 0);
}
