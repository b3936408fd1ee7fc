// A bridge: "bridge_", its direction digit (0 toward lower columns, any other toward higher ones), a
// separator and its pair digit; the "bridgePower_" line of the pair digit places the receptacle that
// powers it. It stands folded at the edge of a gap; once powered its deck runs out across the gap at a
// tile a second and then lays walkable tiles over it. Without a receptacle it stays folded. Nobody
// builds it: it has no worker buttons.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingBridge : public tBuilding {
public:
    static constexpr int kDeckFrame = 0;
    static constexpr int kGearFrame = 1;
    static constexpr int kSupportFrame = 2;
    static constexpr float kExtendSpeed = 40;  // px a second

    int direction = 0;  // -1 toward lower columns, 1 toward higher
    int bridgeID = 0;
    float gear_rotation = 0;
    float gear_rotationSpeed = 180;  // degrees a second
    float platform_width = 0;        // px run out so far
    float platform_maxWidth = 0;     // px of the gap
    int extended = 0;

    using tBuilding::tBuilding;

    // The direction a bridge line's digit gives: 0 extends toward lower columns, any other digit higher.
    static int directionOfDigit(int digit) { return digit == 0 ? -1 : 1; }

    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
    // Measures the gap in `dir` (toward lower columns when negative, else higher) up to the far bank
    // on the row below, and takes the end cap off its own side. With no bank before the grid's edge
    // the gap is 0 wide (and a log line says so).
    void findEndOfBridge(int dir);
    void doEvents_other() override;
    void draw_specific() override;
    void draw_buttons() override {}
    bool isPowered() const override { return state != BUILDINGSTATE_REBUILDING; }
    // Asteroids pass over bridges.
    int asteroidLanded(float, float) override { return ASTEROID_PASSES; }
    // Its cable comes up to the deck, a tile below the bridge's handle.
    void powerCableEnd(float& x, float& y) const override;
};
