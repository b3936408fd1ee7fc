// The chief hut: the crew's home. Its look follows the area, its door is a frame of its own over the
// hut, it never shows worker buttons, and placing it makes its cell the home workers leave from.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingChiefHut : public tBuilding {
public:
    using tBuilding::tBuilding;

    std::string imageFor(int sceneryStyle) const override;
    // With several huts the last one placed is home.
    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
    void draw_specific() override;
};
