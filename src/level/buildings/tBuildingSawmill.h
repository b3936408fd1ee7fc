// The sawmill: a producer with a look of its own in space and its door two pixels off its centre.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingSawmill : public tBuilding {
public:
    using tBuilding::tBuilding;

    std::string imageFor(int sceneryStyle) const override;
    void drawShutDoor() override;
};
