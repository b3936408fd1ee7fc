#include "level/buildings/tBuildingPowerReceptical.h"

#include "level/buildings/tBuildings.h"
#include "level/levelScript.h"

namespace {
constexpr const char* kReceptacleKey = "GatePower_";
}

tBuildingPowerReceptical* tBuildingPowerReceptical::joinTo(tBuilding& powered, const tScript& script,
                                                           const std::string& powerLine) {
    const tScriptCommand* line = script.last(powerLine);
    if (!line || !powered.parent) return nullptr;
    auto* receptacle = dynamic_cast<tBuildingPowerReceptical*>(
        powered.parent->addBuilding(kReceptacleKey, line->x, line->y).get());
    if (receptacle) receptacle->activatedBuilding = &powered;
    return receptacle;
}
