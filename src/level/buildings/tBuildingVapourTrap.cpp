#include "level/buildings/tBuildingVapourTrap.h"

namespace {
constexpr float kCloudEveryMs = 50;
}

void tBuildingVapourTrap::doEvents_doProduction() {
    if (isWorked("airSuction") && timerPassed(cloudTime, kCloudEveryMs)) emitWorkParticles(dx + 42, dy - 35);
}
