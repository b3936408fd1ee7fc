/*
 * Releases a sea bubble every 100 ms while the catcher is worked, into the particles of the
 * scenery's background; without those it makes none.
 */
#include "level/buildings/tBuildingBubbleCatcher.h"

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_seaBubble.h"
#include "shell/particles/tParticles.h"

namespace {
constexpr float kBubbleEveryMs = 100;
}

void tBuildingBubbleCatcher::doEvents_doProduction() {
    // The work test comes first, so the bubble timer is not touched while the catcher stands idle.
    if (!isWorked("bubbles") || !timerPassed(bubbleTime, kBubbleEveryMs)) return;
    // The bubble starts just below the screen and rises to the catcher.
    emitWorkParticles(dx - 60 + float(platform::Rand(-10, 10)), float(g.virtualHeight + 10));
}

void tBuildingBubbleCatcher::emitWorkParticles(float x, float y) {
    if (tParticles* behind = sceneryBackgroundParticles()) behind->add(tParticle_seaBubble::init2(x, y, dy));
}
