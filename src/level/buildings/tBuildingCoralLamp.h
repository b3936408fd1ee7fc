// The coral lamp: its presence makes a level dark, and once built it shines and lights the dark around it.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingCoralLamp : public tBuilding {
public:
    using tBuilding::tBuilding;

    void init_specific() override;
    void rebuilding_otherTasks() override;
    void draw() override;
    void draw_specific() override;
    bool givesLight() const override { return state == BUILDINGSTATE_BUILT; }
};
