/*
 * Drops one rock after each random pause, drawn anew between minTime and maxTime. Outside the
 * level range both limits stay 0, which doEvents takes as switched off.
 */
#include "level/scenery/tSceneryRockFall.h"

#include "level/scenery/tParticle_rockfall.h"
#include "level/tLevel.h"
#include "platform/system.h"
#include "shell/globals.h"

std::shared_ptr<tSceneryRockFall> tSceneryRockFall::init2(tScenery& scenery) {
    auto fall = std::make_shared<tSceneryRockFall>();
    fall->placeIn(scenery, "particle.rockfall.1");
    if (fall->levelWithin(kFirstLevel, kLastLevel)) {
        fall->minTime = kShortestPause;
        fall->maxTime = kLongestPause;
    }
    return fall;
}

void tSceneryRockFall::doEvents() {
    if (maxTime == 0) return;
    // Zero means no pause has been drawn yet, so the first rock waits too.
    if (timeGoal == 0) timeGoal = float(platform::Rand(int(minTime), int(maxTime)));
    time += 1000 * g.gameDelta;
    if (time < timeGoal) return;
    timeGoal = float(platform::Rand(int(minTime), int(maxTime)));
    letFall(tParticle_rockfall::init(level, 0));
    time = 0;
}
