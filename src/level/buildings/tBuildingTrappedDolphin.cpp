#include "level/buildings/tBuildingTrappedDolphin.h"

#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryObjectDolphin.h"
#include "level/tLevel.h"
#include "platform/system.h"
#include "shell/globals.h"

namespace {
constexpr float kRestMs = 3000;
constexpr float kStruggleMs = 500;
constexpr float kBubbleEveryMs = 50;
}  // namespace

void tBuildingTrappedDolphin::init_specific() {
    tBuilding::init_specific();
    // Each dolphin starts at its own point of its rest, so several never struggle in step.
    aniTime = float(platform::Rand(0, int(kRestMs)));
}

void tBuildingTrappedDolphin::doEvents_rebuilding() {
    aniTime += 1000 * g.gameDelta;
    if (aniFrame == DOLPHIN_RESTING && aniTime > kRestMs) {
        aniTime = 0;
        aniFrame = DOLPHIN_STRUGGLING;
    }
    if (aniFrame != DOLPHIN_STRUGGLING) return;
    if (aniTime > kStruggleMs) {
        aniTime = 0;
        aniFrame = DOLPHIN_RESTING;
    }
    if (timerPassed(bubTime, kBubbleEveryMs)) emitSeaBubble(dx - 34, dy - 8);
}

// Freed rather than built: no sparks and no building sound.
void tBuildingTrappedDolphin::rebuilding_otherTasks() {
    aniFrame = DOLPHIN_FREED;
    releaseDolphin();
}

void tBuildingTrappedDolphin::draw_specific() {
    if (img) platform::DrawImage(img, dx, dy, aniFrame);
}

void tBuildingTrappedDolphin::releaseDolphin() {
    tLevel* lv = level();
    if (lv && lv->scenery) lv->scenery->addBackground(makeSceneryObject<tSceneryObjectDolphin>(dx, dy));
}
