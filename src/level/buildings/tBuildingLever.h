// A lever: "lever_" and its digit, operated by one worker. A pull raises `switched` until the level that
// listens to the lever has acted on it; the arrow on its base shows which way the lever steers.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingLever : public tBuilding {
public:
    int leverID = 0;
    int switched = 0;  // 1: pulled, not yet read
    platform::ImageRef imgArrow;
    int arrowRotation = 0;  // degrees: 0 up, 90 right, 180 down, 270 left

    using tBuilding::tBuilding;

    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
    void init_specific() override;
    void draw_specific() override;
    int production_workerFinished(tWorker* worker) override;
    void checkArrowRotation();
};
