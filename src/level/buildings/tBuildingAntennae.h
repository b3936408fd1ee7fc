// A dish of the signal level: "satelitedish_" and its digit.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingAntennae : public tBuilding {
public:
    int id = 0;

    using tBuilding::tBuilding;

    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
};
