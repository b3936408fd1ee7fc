#include "level/buildings/tBuildingSawmill.h"

#include "level/levelStyles.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr float kBladeDegreesPerSecond = 500;
// The frame time counts whole milliseconds, in each of which the blade turns half a degree: with a ready
// turn for every half degree each frame draws the blade at the very angle it has reached, so a steady
// refresh turns it on by the same step every frame (turns further apart would step it unevenly).
constexpr float kBladeTurnStep = kBladeDegreesPerSecond / 1000;
// The blade has twelve teeth, so it looks the same again every 30 degrees.
constexpr int kBladeTurns = int(30 / kBladeTurnStep);
}  // namespace

void tBuildingSawmill::init_specific() {
    tBuilding::init_specific();
    sawBlade = tImages::getImage("building.sawmill.blade");
    bladeTurns = tTurnedFrames::make(sawBlade, 0, kBladeTurns, kBladeTurnStep);
    // The tutorial teaches gathering before building, so its sawmill is already working.
    if (g.gameState == STATE_TUTORIAL_INIT || g.gameState == STATE_TUTORIAL_RUN) {
        workToDo = int(workDone);
        percentageFinished = 100;
        state = BUILDINGSTATE_PRODUCING;
    }
}

std::string tBuildingSawmill::imageFor(int sceneryStyle) const {
    return sceneryStyle == STYLE_SPACE ? "building.sawmill.space" : tBuilding::imageFor(sceneryStyle);
}

void tBuildingSawmill::draw_specific() {
    if (state == BUILDINGSTATE_PRODUCING) bladeTurns.draw(dx + 25, dy - 21, sawRotation);
    tBuilding::draw_specific();
}

void tBuildingSawmill::drawShutDoor() {
    platform::DrawImage(img, dx + 2, dy, 4);
}

void tBuildingSawmill::doEvents_doProduction() {
    if (!isWorked("Sawmill")) return;
    sawRotation += kBladeDegreesPerSecond * g.gameDelta;
    if (sawRotation > 360) sawRotation -= 360;
}
