// The vapour trap: it sucks vapour out of the air for its gatherers, puffing clouds while it is worked.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingVapourTrap : public tBuilding {
public:
    float cloudTime = 0;  // ms

    using tBuilding::tBuilding;

    void doEvents_doProduction() override;
    // A cloud of vapour drawn in, behind the buildings.
    void emitWorkParticles(float x, float y) override;
};
