// A dish of the signal level: "satelitedish_" and the digit of the tune that raises it. Hidden in the
// ground until that tune has been repeated, it then rises out of its ground line and stands.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingAntennae : public tBuilding {
public:
    static constexpr float kRiseSpeed = 50;  // px/s

    int id = 0;            // the tune, 1 to 3, that raises it
    float yOffset = 0;     // px still below its place
    float bottomLine = 0;  // the screen y below which it is hidden while it rises

    using tBuilding::tBuilding;

    void init_specific() override;
    void init_final() override;
    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
    // Its state and its door only: no worker buttons, no tooltip.
    void doEvents() override;
    void draw_buttons() override {}
    void draw_specific() override;
    // Rising.
    void doEvents_other() override;
};
