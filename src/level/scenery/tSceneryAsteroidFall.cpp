/*
 * Runs two timers: theTime measures the current phase against waitTime, and asteroidTime spaces
 * the asteroids inside a shower. init2 arms the controller only in its level range; elsewhere on
 * stays 0 and doEvents returns at once. Asteroids go through letFall into the scenery's foreground
 * particles.
 */
#include "level/scenery/tSceneryAsteroidFall.h"

#include "level/panels/tLevelTime.h"
#include "level/scenery/tParticle_asteroid.h"
#include "level/tLevel.h"
#include "shell/globals.h"

std::shared_ptr<tSceneryAsteroidFall> tSceneryAsteroidFall::init2(tScenery& scenery) {
    auto fall = std::make_shared<tSceneryAsteroidFall>();
    fall->placeIn(scenery, "particle.asteroid");
    if (fall->levelWithin(kFirstLevel, kLastLevel)) {
        fall->waitTime = kCalmMs;
        fall->theTime = 0;
        fall->active = ASTEROIDS_CALM;
        fall->on = 1;
    }
    return fall;
}

void tSceneryAsteroidFall::doEvents() {
    if (on == 0 || !level || !level->levelTime) return;
    if (level->levelTime->levelStarted == 0 || level->levelTime->levelEnded == 1) return;
    const float ms = 1000 * g.gameDelta;
    if (active == ASTEROIDS_SHOWER) {
        asteroidTime += ms;
        if (asteroidTime > kAsteroidEveryMs) {
            letFall(tParticle_asteroid::init(level));
            // Starting from zero drops the overshoot, so at most one asteroid falls a frame.
            asteroidTime = 0;
        }
    }
    theTime += ms;
    if (theTime < waitTime) return;
    if (active == ASTEROIDS_CALM) {
        active = ASTEROIDS_SHOWER;
        waitTime = kShowerMs;
    } else {
        active = ASTEROIDS_CALM;
        waitTime = kCalmMs;
    }
    theTime = 0;
}
