/*
 * Flips between two frames on a 100 ms timer, and answers an asteroid by its distance from the
 * shield's centre.
 */
#include "level/buildings/tBuildingShield.h"

#include "shell/bl.h"

namespace {
constexpr float kFlipEveryMs = 100;
constexpr int kLastFrame = 2;
constexpr int kFirstBuiltFrame = 1;
}  // namespace

void tBuildingShield::doEvents_other() {
    if (!timerPassed(flipTimer, kFlipEveryMs)) return;
    // bFrame starts at 0 and then runs 1, 2, 1, 2, never back to the unbuilt look.
    if (++bFrame > kLastFrame) bFrame = kFirstBuiltFrame;
}

void tBuildingShield::draw_specific() {
    if (img) platform::DrawImage(img, dx, dy, state == BUILDINGSTATE_BUILT ? bFrame : 0);
}

int tBuildingShield::asteroidLanded(float x, float y) {
    if (state != BUILDINGSTATE_BUILT) return ASTEROID_PASSES;
    // At exactly 150 the asteroid still passes.
    return bl::getDist(x, y, dx, dy) < SHIELD_REACH ? ASTEROID_ZAPPED : ASTEROID_PASSES;
}
