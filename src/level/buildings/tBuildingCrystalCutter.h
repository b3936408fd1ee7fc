// The crystal cutter: a laser cuts a crystal out of a heap of wood. Its laser head bobs up and down beside
// the building while it is worked and stays where it stopped when the gatherers leave.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingCrystalCutter : public tBuilding {
public:
    float laserHeight = 0;  // the head's phase, 0..360 degrees
    float laserTimer = 0;   // ms into the current bob

    using tBuilding::tBuilding;

    void draw_specific() override;
    void doEvents_doProduction() override;
};
