/*
 * Runs a hammer blow on a clock that advances only while the shed is worked. doEvents_doProduction
 * turns that clock into an angle, and draw_specific shows the matching frame made in
 * init_specific, before the base drawing so that it lies underneath.
 */
#include "level/buildings/tBuildingToolShed.h"

#include <cmath>

#include "shell/globals.h"

namespace {
constexpr float kLiftMs = 1000;    // the hammer rises to its top
constexpr float kStrikeMs = 1100;  // and comes down by then
constexpr float kBlowMs = 1250;    // the next blow starts
constexpr float kTopDegrees = 90;
constexpr float kDegreesToRadians = 3.14159265358979f / 180;
constexpr int kHammerFrame = 5;
// The 31 turns span 93 degrees, so the full lift of 90 picks frame 30 instead of wrapping round to
// frame 0.
constexpr int kHammerTurns = 31;  // 3 degrees apart, 0 to 90
constexpr float kHammerTurnStep = 3;
}  // namespace

void tBuildingToolShed::init_specific() {
    tBuilding::init_specific();
    hammer = tTurnedFrames::make(img, kHammerFrame, kHammerTurns, kHammerTurnStep);
}

void tBuildingToolShed::draw_specific() {
    if (state == BUILDINGSTATE_PRODUCING) hammer.draw(dx, dy - 5, hammerRotation);
    tBuilding::draw_specific();
}

void tBuildingToolShed::doEvents_doProduction() {
    if (!isWorked()) return;
    hammerTime += 1000 * g.gameDelta;
    const float t = hammerTime;
    if (t < kLiftMs)
        hammerRotation = kTopDegrees * std::sin(kTopDegrees * t / kLiftMs * kDegreesToRadians);
    else if (t > kLiftMs && t < kStrikeMs)
        hammerRotation = kTopDegrees - kTopDegrees * (t - kLiftMs) / (kStrikeMs - kLiftMs);
    if (t > kStrikeMs) {
        // The angle is still above 0 only on the first frame past the strike, so each blow sounds
        // once.
        if (hammerRotation != 0) playSound("toolshed");
        hammerRotation = 0;
    }
    if (t > kBlowMs) hammerTime = 0;
}
