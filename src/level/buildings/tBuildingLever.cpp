#include "level/buildings/tBuildingLever.h"

#include "level/buildings/buildingKinds.h"
#include "level/levelScript.h"

void tBuildingLever::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    leverID = command.digitAfter(kind->key);
}
