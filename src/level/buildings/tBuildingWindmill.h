// The windmill: a producer without a door, so nothing is drawn or heard when a gatherer comes and goes.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingWindmill : public tBuilding {
public:
    using tBuilding::tBuilding;

    void drawShutDoor() override {}
    void playOpenDoorSound() override {}
    void playCloseDoorSound() override {}
};
