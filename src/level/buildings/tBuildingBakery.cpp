/*
 * Sends a puff of steam to the buildings' particle layer every 100 ms while the work goes on;
 * without that layer nothing appears.
 */
#include "level/buildings/tBuildingBakery.h"

#include "shell/particles/tParticles.h"

namespace {
constexpr float kSteamEveryMs = 100;
}

void tBuildingBakery::doEvents_doProduction() {
    if (isWorked("foundry") && timerPassed(steamTimer, kSteamEveryMs)) emitWorkParticles(dx + 33, dy - 40);
}

void tBuildingBakery::emitWorkParticles(float x, float y) {
    if (tParticles* over = buildingParticles()) over->createParticle(x, y, PARTICLE_BAKERY_STEAM);
}
