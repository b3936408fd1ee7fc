// The helmeteers: hard hats are made out of stone there, and the lamp over the door blinks while it is worked.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingHelmeteers : public tBuilding {
public:
    float lightTimer = 0;  // ms
    int lightOn = 0;

    using tBuilding::tBuilding;

    void draw_specific() override;
    void doEvents_doProduction() override;
};
