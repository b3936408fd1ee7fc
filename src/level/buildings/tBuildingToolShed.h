// The tool shed: gatherers make tools out of wood, and while they work a hammer over the shed lifts slowly
// and strikes down, one blow every 1250 ms.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingToolShed : public tBuilding {
public:
    float hammerRotation = 0;  // degrees
    float hammerTime = 0;      // ms into the current blow

    using tBuilding::tBuilding;

    void draw_specific() override;
    void doEvents_doProduction() override;
};
