// A console of the final level: one of three looks, taken in turn in list order when the level is set up.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingConsole : public tBuilding {
public:
    int ind = 0;  // 0, 1 or 2

    using tBuilding::tBuilding;
};
