// The windmill: it grinds flour for one gatherer at a time. Its sails turn slowly once it is built and
// faster while it is worked; it has no door, so nothing is drawn or heard when a gatherer comes and goes.
#pragma once

#include "level/buildings/tBuilding.h"
#include "level/buildings/turnedFrames.h"

class tBuildingWindmill : public tBuilding {
public:
    float sailRotation = 0;  // degrees
    tTurnedFrames sails;     // the four sails look the same every quarter turn

    using tBuilding::tBuilding;

    void init_specific() override;
    void draw_specific() override;
    void doEvents_doProduction() override;
    void playOpenDoorSound() override {}
    void playCloseDoorSound() override {}
};
