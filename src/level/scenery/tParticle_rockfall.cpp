/*
 * Drops a rock straight down and, if it is of the dangerous size, tests it against the level's
 * workers at each step. A hard hat ends the rock; a worker without one is sent home and the rock
 * keeps falling. Rocks of the other sizes only spin and never reach the worker test.
 */
#include "level/scenery/tParticle_rockfall.h"

#include <string>

#include "level/scenery/tParticle_SmallRock.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"

namespace {
constexpr float kStartY = -30;
constexpr float kGoneBelow = 100;  // px under the screen's bottom
}  // namespace

std::shared_ptr<tParticle_rockfall> tParticle_rockfall::init(tLevel* level, int size) {
    auto rock = std::make_shared<tParticle_rockfall>();
    rock->level = level;
    rock->size = size > 0 ? size : platform::Rand(1, 3);
    rock->img = tImages::getImage("particle.rockfall." + std::to_string(rock->size));
    rock->dx = float(platform::Rand(0, g.virtualWidth));
    rock->dy = kStartY;
    // The dangerous size falls faster, at 180 to 270 px/s against 150 to 210 for the others.
    rock->ySpeed = rock->size == kDangerousSize ? float(platform::Rnd(180, 270)) : float(platform::Rnd(150, 210));
    rock->rotationSpeed = float(platform::Rand(-40, 40));
    return rock;
}

bool tParticle_rockfall::canBeHit(const tWorker& worker) {
    // Comes first because a worker running home may count as walking too, and would otherwise be
    // hit again at each step while the rock is near.
    if (worker.jobToDo == WORKERSTATE_RANHOME) return false;
    return worker.isWalking() || worker.state == WORKERSTATE_BUILDING || worker.state == WORKERSTATE_CLEARING;
}

void tParticle_rockfall::doEvents() {
    dy += ySpeed * g.gameDelta;
    // Gone past the bottom: nobody is there to see it burst.
    if (dy > float(g.virtualHeight) + kGoneBelow) {
        remove = 1;
        return;
    }
    if (size != kDangerousSize) {
        spin();
        return;
    }
    if (!level || !level->workers) return;
    for (const tWorkerRef& worker : level->workers->workers) {
        // The distance is measured between centres and has to be under 20 px; at exactly 20 the
        // rock misses.
        if (!canBeHit(*worker) || bl::getDist(dx, dy, worker->dx, worker->dy) >= kHitDistance) continue;
        if (worker->hasHardHat == 1) {
            soundLib::playASound("rockHit", 0);
            // The loop goes on, so other workers in reach during this same step are still dealt
            // with.
            remove = 1;
        } else {
            // It falls on and can hit the next one.
            worker->runHome();
            worker->isDazed = 1;
        }
    }
    // Outside the loop, so two hard hats hit in one step still make one burst.
    if (remove == 1 && level->scenery) tParticle_SmallRock::burst(*level->scenery->foregroundParticles, dx, dy);
}
