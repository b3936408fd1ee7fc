// A gate: "gate_" and its digit; the "GatePower_" line of the same digit places the receptacle that
// powers it. Closed, it blocks its cell of the walk grid; once powered its door slides up and, fully
// open after 800 ms, lets workers through for the rest of the level. Without a receptacle it never
// opens. Nobody builds it: it has no worker buttons.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingGate : public tBuilding {
public:
    static constexpr int kDoorFrame = 2;

    int gateID = 0;
    float doorTime = 0;       // ms the door has been opening
    float maxDoorTime = 800;  // ms it takes to open
    int open = 0;

    using tBuilding::tBuilding;

    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
    void doEvents_other() override;
    void draw_specific() override;
    void draw_buttons() override {}
    bool blocksItsCell() const override { return open == 0; }
    bool isPowered() const override { return state != BUILDINGSTATE_REBUILDING; }
};
