// The shield: built with a crystal, it flickers between two looks and destroys with a bolt every asteroid
// that comes within its reach.
#pragma once

#include "level/buildings/tBuilding.h"

// How near a built shield an asteroid must come to be zapped.
constexpr float SHIELD_REACH = 150;

class tBuildingShield : public tBuilding {
public:
    float flipTimer = 0;  // ms
    int bFrame = 0;       // the image frame while built

    using tBuilding::tBuilding;

    void doEvents_other() override;
    void draw_specific() override;
    int asteroidLanded(float x, float y) override;
};
