/*
 * Gives off vapour clouds at a fixed offset from the building, spaced by a timer.
 */
#include "level/buildings/tBuildingVapourTrap.h"

#include "shell/particles/tParticle_Building_vapourCloud.h"
#include "shell/particles/tParticles.h"

namespace {
constexpr float kCloudEveryMs = 50;
}

void tBuildingVapourTrap::doEvents_doProduction() {
    // The work check comes first, so the timer is not consulted while nobody works here.
    if (isWorked("airSuction") && timerPassed(cloudTime, kCloudEveryMs)) emitWorkParticles(dx + 42, dy - 35);
}

void tBuildingVapourTrap::emitWorkParticles(float x, float y) {
    if (tParticles* behind = sceneryBackgroundParticles()) behind->add(tParticle_Building_vapourCloud::init(x, y));
}
