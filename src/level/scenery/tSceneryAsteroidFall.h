// The asteroid showers of the far space levels: an unseen controller in the background list. While the
// level clock runs it waits a minute, then lets about one asteroid a second come down for ten seconds,
// and so on. The chief hut's beacon reads `active` and `theTime` to warn of each shower.
#pragma once

#include <memory>

#include "level/scenery/tSceneryHazard.h"

class tScenery;

constexpr int ASTEROIDS_INERT = 0;
constexpr int ASTEROIDS_CALM = -1;
constexpr int ASTEROIDS_SHOWER = 1;

class tSceneryAsteroidFall : public tSceneryHazard {
public:
    static constexpr int kFirstLevel = 71;
    static constexpr int kLastLevel = 76;
    static constexpr float kCalmMs = 60000;
    static constexpr float kShowerMs = 10000;
    static constexpr float kAsteroidEveryMs = 1000;

    float waitTime = 0;  // ms: the length of the current phase
    float theTime = 0;   // ms into the current phase
    int on = 0;          // 1 in the shower levels
    int active = ASTEROIDS_INERT;
    float asteroidTime = 0;  // ms since the last asteroid, kept from one shower to the next
    float maxAsteroidTime = 0;

    static std::shared_ptr<tSceneryAsteroidFall> init2(tScenery& scenery);
    void doEvents() override;
};
