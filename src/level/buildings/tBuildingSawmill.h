// The sawmill: gatherers bring wood from it while its blade spins beside the shed. It has a look of its own
// in space, its door sits two pixels off its centre, and in the tutorial it stands finished from the start.
#pragma once

#include "level/buildings/tBuilding.h"
#include "level/buildings/turnedFrames.h"

class tBuildingSawmill : public tBuilding {
public:
    float sawRotation = 0;  // degrees
    platform::ImageRef sawBlade;
    tTurnedFrames bladeTurns;  // its 12 teeth look the same every 30 degrees

    using tBuilding::tBuilding;

    void init_specific() override;
    std::string imageFor(int sceneryStyle) const override;
    void draw_specific() override;
    void drawShutDoor() override;
    void doEvents_doProduction() override;
};
