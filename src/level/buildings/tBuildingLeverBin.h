// A bit lever of the binary level: its value, 1, 2, 4 or 8, is dealt out when the level is set up.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingLeverBin : public tBuilding {
public:
    int number = 0;  // 0 until dealt

    using tBuilding::tBuilding;
};
