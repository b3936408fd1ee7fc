/*
 * Makes the fragments of a burst and moves them in a straight line while they age and fade. burst
 * mixes them with dust in the particle system the caller hands over, which rocks and asteroids
 * both use with their own picture.
 */
#include "level/scenery/tParticle_SmallRock.h"

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_dust.h"
#include "shell/particles/tParticles.h"
#include "shell/tImages.h"

namespace {
constexpr int kBurstRounds = 4;
constexpr int kDustPerRound = 2;
constexpr int kDustSpread = 15;
constexpr int kFragmentSpread = 10;
}  // namespace

std::shared_ptr<tParticle_SmallRock> tParticle_SmallRock::init(float x, float y) {
    return initWithImage(x, y, "particle.rockfall.3");
}

std::shared_ptr<tParticle_SmallRock> tParticle_SmallRock::initWithImage(float x, float y,
                                                                        const std::string& imageKey) {
    auto fragment = std::make_shared<tParticle_SmallRock>();
    fragment->img = tImages::getImage(imageKey);
    fragment->dx = x;
    fragment->dy = y;
    // At 20 px/s at most and a life of 1500 ms, a fragment drifts no more than 30 px along either
    // axis.
    fragment->vx = float(platform::Rand(-20, 20));
    fragment->vy = float(platform::Rand(-20, 20));
    fragment->rotation = float(platform::Rand(0, 360));
    fragment->scale = kScale;
    fragment->setLife(kLife);
    return fragment;
}

void tParticle_SmallRock::doEvents() {
    dx += vx * g.gameDelta;
    dy += vy * g.gameDelta;
    age();
    fade();
}

void tParticle_SmallRock::burst(tParticles& particles, float x, float y, const std::string& fragmentKey) {
    // Four rounds of two puffs and one fragment add twelve particles: eight of dust and four
    // fragments.
    for (int round = 0; round < kBurstRounds; ++round) {
        for (int puff = 0; puff < kDustPerRound; ++puff)
            particles.add(tParticle_dust::init(x + float(platform::Rand(-kDustSpread, kDustSpread)),
                                               y + float(platform::Rand(-kDustSpread, kDustSpread))));
        // Fragments start within 10 px of the centre along each axis, closer in than the dust with
        // its 15.
        particles.add(initWithImage(x + float(platform::Rand(-kFragmentSpread, kFragmentSpread)),
                                    y + float(platform::Rand(-kFragmentSpread, kFragmentSpread)), fragmentKey));
    }
}

// Gives back a plain tParticle_SmallRock, so motion, life and scale are the same and only the
// picture differs.
std::shared_ptr<tParticle_SmallRock> tParticle_SmallAsteroid::init(float x, float y) {
    return tParticle_SmallRock::initWithImage(x, y, kImage);
}
