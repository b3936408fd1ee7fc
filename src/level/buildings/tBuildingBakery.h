// The bakery: one gatherer at a time bakes a loaf from a bag of flour, and steam rises from its chimney
// while the oven is worked.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingBakery : public tBuilding {
public:
    float steamTimer = 0;  // ms

    using tBuilding::tBuilding;

    void doEvents_doProduction() override;
    // Steam from the chimney, over the buildings.
    void emitWorkParticles(float x, float y) override;
};
