#include "level/buildings/tBuildingSawmill.h"

#include "level/levelStyles.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr float kBladeDegreesPerSecond = 500;
// The blade has twelve teeth, so it looks the same again every 30 degrees: ten turns 3 degrees apart.
constexpr int kBladeTurns = 10;
constexpr float kBladeTurnStep = 3;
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
