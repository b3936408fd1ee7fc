// A lever: "lever_" and its digit, operated by one worker.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingLever : public tBuilding {
public:
    int leverID = 0;

    using tBuilding::tBuilding;

    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
};
