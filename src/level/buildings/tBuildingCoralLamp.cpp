#include "level/buildings/tBuildingCoralLamp.h"

#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/world/tPathfinding.h"

void tBuildingCoralLamp::init_specific() {
    tBuilding::init_specific();
    tLevel* lv = level();
    if (lv && lv->pathfinder) lv->pathfinder->itsDark = 1;
}

void tBuildingCoralLamp::rebuilding_otherTasks() {
    tBuilding::rebuilding_otherTasks();
    darkness = 0;
    if (parent) parent->updateDarkness();
}
