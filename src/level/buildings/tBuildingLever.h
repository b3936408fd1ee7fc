// A lever: "lever_" and its digit, pulled by one worker at a time. A pull raises `switched`, which the
// level that steers by levers reads and lowers again; the lever shows thrown while its door is open.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingLever : public tBuilding {
public:
    int leverID = 0;
    int switched = 0;  // 1: pulled, not yet read
    platform::ImageRef imgArrow;
    int arrowRotation = 0;  // degrees; the arrow points up at 0

    using tBuilding::tBuilding;

    void init_specific() override;
    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
    void draw_specific() override;
    int production_workerFinished(tWorker* worker) override;
    // The arrow of levers 1 to 4 points up, right, down and left; other numbers leave it as it is.
    void checkArrowRotation();
};
