#include "level/buildings/tBuildingPowerReceptical.h"

#include "level/buildings/tBuildings.h"
#include "level/levelScript.h"
#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryPowerCable.h"
#include "level/tLevel.h"

namespace {
constexpr const char* kReceptacleKey = "GatePower_";
}

tBuildingPowerReceptical* tBuildingPowerReceptical::joinTo(tBuilding& powered, const tScript& script,
                                                           const std::string& powerLine) {
    const tScriptCommand* line = script.last(powerLine);
    if (!line || !powered.parent) return nullptr;
    auto receptacle = std::dynamic_pointer_cast<tBuildingPowerReceptical>(
        powered.parent->addBuilding(kReceptacleKey, line->x, line->y));
    if (!receptacle) return nullptr;
    receptacle->activatedBuilding = &powered;
    tLevel* lv = powered.level();
    if (lv && lv->scenery) {
        float endX = 0, endY = 0;
        powered.powerCableEnd(endX, endY);
        auto cable =
            tSceneryPowerCable::init2(receptacle->dx, receptacle->dy + receptacle->halfImageHeight(), endX, endY);
        cable->receptacle = receptacle;
        lv->scenery->addBackground(cable);
    }
    return receptacle.get();
}
