// The diving shop: it makes diving suits out of rubber, and bubbles rise from its pump while it is worked.
// It stands under water on purpose, so it gives off no idle bubbles of its own.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingDivingShop : public tBuilding {
public:
    float bubbleTime = 0;  // ms

    using tBuilding::tBuilding;

    void doEvents_doProduction() override;
    // A bubble rising to the sea's surface.
    void emitWorkParticles(float x, float y) override;
};
