// The balloon hook: it hangs low over its cell, so its worker buttons sit lower too.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingBalloonHook : public tBuilding {
public:
    using tBuilding::tBuilding;

    void init_final() override;
};
