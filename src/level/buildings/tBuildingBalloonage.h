// The balloonage: while a gatherer works there a balloon beside it waits a second, inflates for two and
// pops, and starts again. Left alone, the balloon stays at the size it had.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingBalloonage : public tBuilding {
public:
    platform::ImageRef imgBalloon;  // grows rightward from its left edge
    float balloonScale = 0;         // 0 flat .. 1 full
    float balloonTime = 0;          // ms since this balloon began

    using tBuilding::tBuilding;

    void init_specific() override;
    void draw_specific() override;
    void doEvents_doProduction() override;
};
