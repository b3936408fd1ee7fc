#include "level/buildings/tBuildingBakery.h"

namespace {
constexpr float kSteamEveryMs = 100;
}

void tBuildingBakery::doEvents_doProduction() {
    if (isWorked("foundry") && timerPassed(steamTimer, kSteamEveryMs)) emitWorkParticles(dx + 33, dy - 40);
}
