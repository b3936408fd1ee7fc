#include "level/buildings/tBuildingWindmill.h"

#include "shell/globals.h"

namespace {
constexpr float kIdleDegreesPerSecond = 100;
constexpr float kWorkedExtraDegreesPerSecond = 170;
constexpr int kSailsFrame = 4;
}  // namespace

void tBuildingWindmill::draw_specific() {
    if (!img) return;
    draw_basic();
    if (state != BUILDINGSTATE_PRODUCING) return;
    platform::SetRotation(sailRotation);
    platform::DrawImage(img, dx, dy, kSailsFrame);
    platform::SetRotation(0);
}

void tBuildingWindmill::doEvents_doProduction() {
    if (isWorked()) sailRotation += kWorkedExtraDegreesPerSecond * g.gameDelta;
    sailRotation += kIdleDegreesPerSecond * g.gameDelta;
    if (sailRotation > 360) sailRotation -= 360;
}
