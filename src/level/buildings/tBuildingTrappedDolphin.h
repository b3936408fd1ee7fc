// The trapped dolphin: freed rather than built, so its finishing makes no building sound.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingTrappedDolphin : public tBuilding {
public:
    using tBuilding::tBuilding;

    void playFinishedSound() override {}
};
