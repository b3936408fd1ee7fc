// A control panel of the final level, numbered 1, 2, 3, ... in list order when the level is set up: a worker
// sent to it flips the breaker of its row at once and goes home.
#pragma once

#include "level/buildings/tBuildingBreakerSwitch.h"

class tBuildingControlPanel : public tBuildingBreakerSwitch {
public:
    static constexpr int kRows = 5;  // one picture frame per row
    int id = 1;

    using tBuildingBreakerSwitch::tBuildingBreakerSwitch;

    void draw_specific() override;
    int production_workerFinished(tWorker* worker) override;
};
