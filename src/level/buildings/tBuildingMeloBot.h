// A bell of the bell level: "melobot_" and its note letter; it hangs low, so its buttons sit lower.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingMeloBot : public tBuilding {
public:
    char note = 0;  // the note letter, upper case

    using tBuilding::tBuilding;

    void init_final() override;
    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
};
