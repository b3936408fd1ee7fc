// A control panel of the final level, numbered 1, 2, 3, ... in list order when the level is set up.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingControlPanel : public tBuilding {
public:
    int id = 0;

    using tBuilding::tBuilding;
};
