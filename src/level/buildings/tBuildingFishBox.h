// A box of the pair level: it shows one of six symbols, dealt out when the level is set up.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingFishBox : public tBuilding {
public:
    int symbolId = 0;  // 1 to 6; 0 until dealt

    using tBuilding::tBuilding;
};
