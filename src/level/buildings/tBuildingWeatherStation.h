// The weather station: once built, its wind vane stands still a while, swings one way, sometimes jerks
// back, and comes to rest again, for no reason but the weather's. It has no effect on play.
#pragma once

#include "level/buildings/tBuilding.h"

constexpr int VANE_STILL = 0;
constexpr int VANE_TURNING = 1;
constexpr int VANE_TURNING_BACK = 2;

class tBuildingWeatherStation : public tBuilding {
public:
    int arrowState = VANE_STILL;
    float arrowTimer = 0;          // ms into the current section
    float arrowRotationSpeed = 0;  // scale units per second
    float arrowScale = 0;          // -1..1, the vane's horizontal scale
    int arrowDirection = 0;        // -1, 0 or +1
    float arrowSectionTime = 0;    // ms the current section lasts

    using tBuilding::tBuilding;

    void draw_specific() override;
    void doEvents_other() override;

private:
    void nextSection();
};
