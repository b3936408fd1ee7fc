// A bridge: "bridge_", its direction digit, a separator and its pair digit; the "bridgePower_" line of
// the pair digit places the receptacle that powers it. Without one it stays folded.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingBridge : public tBuilding {
public:
    int direction = 0;  // -1 toward lower columns, 1 toward higher
    int bridgeID = 0;

    using tBuilding::tBuilding;

    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
    // Asteroids pass over bridges.
    int asteroidLanded(float, float) override { return ASTEROID_PASSES; }
    // Its cable comes up to the deck, a tile below the bridge's handle.
    void powerCableEnd(float& x, float& y) const override;
};
