#include "level/scenery/tSceneryRockFall.h"

#include "level/scenery/tParticle_rockfall.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "platform/system.h"
#include "shell/globals.h"

std::shared_ptr<tSceneryRockFall> tSceneryRockFall::init2(tScenery& scenery) {
    auto fall = std::make_shared<tSceneryRockFall>();
    fall->setUp("", 0, 0, 1, 1, 0, 0);
    fall->key = "particle.rockfall.1";  // what it lets fall
    fall->scenery = &scenery;
    fall->level = scenery.level;
    const int n = fall->level ? fall->level->levelNumber : 0;
    if (n >= kFirstLevel && n <= kLastLevel) {
        fall->minTime = kShortestPause;
        fall->maxTime = kLongestPause;
    }
    return fall;
}

void tSceneryRockFall::doEvents() {
    if (maxTime == 0) return;
    if (timeGoal == 0) timeGoal = float(platform::Rand(int(minTime), int(maxTime)));
    time += 1000 * g.gameDelta;
    if (time < timeGoal) return;
    timeGoal = float(platform::Rand(int(minTime), int(maxTime)));
    if (scenery && scenery->foregroundParticles)
        scenery->foregroundParticles->add(tParticle_rockfall::init(level, 0));
    time = 0;
}
