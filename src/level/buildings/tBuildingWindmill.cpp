/*
 * Advances one sail angle during production and draws the sails over the base picture from frames
 * turned in advance.
 */
#include "level/buildings/tBuildingWindmill.h"

#include "shell/globals.h"

namespace {
constexpr float kIdleDegreesPerSecond = 100;
constexpr float kWorkedExtraDegreesPerSecond = 170;
constexpr int kSailsFrame = 4;
constexpr int kSailTurns = 30;  // 3 degrees apart over a quarter turn
constexpr float kSailTurnStep = 3;
}  // namespace

void tBuildingWindmill::init_specific() {
    tBuilding::init_specific();
    sails = tTurnedFrames::make(img, kSailsFrame, kSailTurns, kSailTurnStep);
}

void tBuildingWindmill::draw_specific() {
    if (!img) return;
    draw_basic();
    if (state != BUILDINGSTATE_PRODUCING) return;
    sails.draw(dx, dy, sailRotation);
}

void tBuildingWindmill::doEvents_doProduction() {
    if (isWorked()) sailRotation += kWorkedExtraDegreesPerSecond * g.gameDelta;
    // Worked sails get both rates, 270 degrees per second in all.
    sailRotation += kIdleDegreesPerSecond * g.gameDelta;
    // 360 is a multiple of the 90 degrees the frames cover, so the wrap shows no jump.
    if (sailRotation > 360) sailRotation -= 360;
}
