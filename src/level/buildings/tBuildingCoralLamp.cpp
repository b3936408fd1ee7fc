#include "level/buildings/tBuildingCoralLamp.h"

#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/world/tPathfinding.h"

namespace {
constexpr int kLitFrame = 4;
}

void tBuildingCoralLamp::init_specific() {
    tBuilding::init_specific();
    tLevel* lv = level();
    if (lv && lv->pathfinder) lv->pathfinder->itsDark = 1;
}

void tBuildingCoralLamp::rebuilding_otherTasks() {
    darkness = 0;
    if (parent) parent->updateDarkness();
    tBuilding::rebuilding_otherTasks();
}

void tBuildingCoralLamp::draw() {
    // A lit lamp is never drawn in the dark's grey, whatever its darkness said before it was lit.
    if (givesLight()) darkness = 0;
    tBuilding::draw();
}

void tBuildingCoralLamp::draw_specific() {
    if (!img) return;
    if (givesLight())
        platform::DrawImage(img, dx, dy, kLitFrame);
    else
        draw_basic();
}
