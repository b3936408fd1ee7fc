// The foundry: it melts scrap metal into sheet metal. While it is worked its fire glows, breathing between
// dim and bright, and steam rises from its roof; left alone the fire goes out.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingFoundry : public tBuilding {
public:
    float fireAlpha = 0;   // 0..1
    int fireAlphaDir = 0;  // +1 brightening, -1 dimming
    float steamTimer = 0;  // ms

    using tBuilding::tBuilding;

    void init_specific() override;
    void draw_specific() override;
    void doEvents_doProduction() override;
    // Steam from the furnace, behind the buildings.
    void emitWorkParticles(float x, float y) override;
};
