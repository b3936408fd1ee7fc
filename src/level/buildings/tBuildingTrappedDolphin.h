// The trapped dolphin: caught in a net, it rests and struggles in turns, bubbling as it struggles. Workers
// free it by work alone; the empty net stays and the dolphin swims off into the scenery.
#pragma once

#include "level/buildings/tBuilding.h"

constexpr int DOLPHIN_RESTING = 0;
constexpr int DOLPHIN_STRUGGLING = 1;
constexpr int DOLPHIN_FREED = 2;

class tBuildingTrappedDolphin : public tBuilding {
public:
    float aniTime = 0;  // ms
    int aniFrame = DOLPHIN_RESTING;
    float bubTime = 0;  // ms

    using tBuilding::tBuilding;

    void init_specific() override;
    void doEvents_rebuilding() override;
    void rebuilding_otherTasks() override;
    void draw_specific() override;
    void draw_basic() override {}
    // The freed dolphin joins the level's scenery, which swims it away; a level without scenery has none.
    virtual void releaseDolphin();
};
