// A gate: "gate_" and its digit; the "GatePower_" line of the same digit places the receptacle that
// powers it. Without one it never opens.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingGate : public tBuilding {
public:
    int gateID = 0;

    using tBuilding::tBuilding;

    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
};
