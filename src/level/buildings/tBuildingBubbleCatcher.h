// The bubble catcher: while it is worked, bubbles rise from below the screen's bottom edge into its funnel
// and its gatherers bring them home as balloons.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingBubbleCatcher : public tBuilding {
public:
    float bubbleTime = 0;  // ms

    using tBuilding::tBuilding;

    void doEvents_doProduction() override;
    // A bubble rising from below the screen up to the catcher.
    void emitWorkParticles(float x, float y) override;
};
