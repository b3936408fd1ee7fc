/*
 * Swings the laser head on a sine: while the cutter is worked the production step advances a 2 s
 * timer and turns it into degrees, and the drawing turns those into a height.
 */
#include "level/buildings/tBuildingCrystalCutter.h"

#include <cmath>

#include "shell/globals.h"

namespace {
constexpr float kBobMs = 2000;
constexpr float kBobPixels = 23;
constexpr float kDegreesToRadians = 3.14159265358979f / 180;
constexpr int kHeadFrame = 5;
constexpr int kMountFrame = 6;
}  // namespace

void tBuildingCrystalCutter::draw_specific() {
    tBuilding::draw_specific();
    if (!img || state != BUILDINGSTATE_PRODUCING) return;
    platform::DrawImage(img, dx - 44, dy + kBobPixels * std::sin(laserHeight * kDegreesToRadians), kHeadFrame);
    platform::DrawImage(img, dx - 44, dy, kMountFrame);
}

void tBuildingCrystalCutter::doEvents_doProduction() {
    if (!isWorked("laserCutter")) return;
    laserTimer += 1000 * g.gameDelta;
    if (laserTimer > kBobMs) laserTimer -= kBobMs;
    // 500 ms into a bob gives 90 degrees, which puts the head the full 23 px below dy.
    laserHeight = laserTimer / kBobMs * 360;
}
