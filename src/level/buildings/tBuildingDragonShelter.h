// The dragon shelter: one worker brings it a dragon egg, which then lies between its back and its front.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingDragonShelter : public tBuilding {
public:
    platform::ImageRef imgEgg;

    using tBuilding::tBuilding;

    void init_specific() override;
    void draw_specific() override;
};
