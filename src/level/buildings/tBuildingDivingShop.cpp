/*
 * Gives off a sea bubble every 100 ms at a fixed point while the shop is worked.
 */
#include "level/buildings/tBuildingDivingShop.h"

namespace {
constexpr float kBubbleEveryMs = 100;
}

void tBuildingDivingShop::doEvents_doProduction() {
    if (isWorked() && timerPassed(bubbleTime, kBubbleEveryMs)) emitWorkParticles(dx + 76, dy - 55);
}

void tBuildingDivingShop::emitWorkParticles(float x, float y) {
    emitSeaBubble(x, y);
}
