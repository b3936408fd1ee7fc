// The tool shed: gatherers make tools out of wood, and while they work a hammer over the shed lifts slowly
// and strikes down, one blow every 1250 ms.
#pragma once

#include "level/buildings/tBuilding.h"
#include "level/buildings/turnedFrames.h"

class tBuildingToolShed : public tBuilding {
public:
    float hammerRotation = 0;  // degrees
    float hammerTime = 0;      // ms into the current blow
    tTurnedFrames hammer;      // lifted 0 to 90 degrees

    using tBuilding::tBuilding;

    void init_specific() override;
    void draw_specific() override;
    void doEvents_doProduction() override;
};
