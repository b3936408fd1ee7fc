#include "level/buildings/tBuildingGate.h"

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuildingPowerReceptical.h"
#include "level/levelScript.h"

void tBuildingGate::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    gateID = command.digitAfter(kind->key);
    // The power line is looked up by the character after the prefix, whatever it is.
    if (const char id = command.charAfter(kind->key))
        tBuildingPowerReceptical::joinTo(*this, script, std::string("GatePower_") + id);
}
