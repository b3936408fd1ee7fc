// The balloon hook: one worker ties a balloon to it, drawn as the umbrella stand is, behind the hook. It
// hangs low over its cell, so its worker buttons sit lower too.
#pragma once

#include "level/buildings/tBuildingUmbrella.h"

class tBuildingBalloonHook : public tBuildingUmbrella {
public:
    using tBuildingUmbrella::tBuildingUmbrella;

    void init_final() override;
};
