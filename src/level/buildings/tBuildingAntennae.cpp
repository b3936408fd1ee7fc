#include "level/buildings/tBuildingAntennae.h"

#include "level/buildings/buildingKinds.h"
#include "level/levelScript.h"

void tBuildingAntennae::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    id = command.digitAfter(kind->key);
}
