#include "level/buildings/tBuildingBridge.h"

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuildingPowerReceptical.h"
#include "level/levelScript.h"
#include "level/world/tTiles.h"

void tBuildingBridge::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    // Only 1 extends toward higher columns; any other digit toward lower ones, so the far bank is
    // always looked for in one of the two directions.
    direction = command.charAfter(kind->key, 0) == '1' ? 1 : -1;
    bridgeID = command.digitAfter(kind->key, 2);
    if (const char id = command.charAfter(kind->key, 2))
        tBuildingPowerReceptical::joinTo(*this, script, std::string("bridgePower_") + id);
}

void tBuildingBridge::powerCableEnd(float& x, float& y) const {
    x = dx;
    y = dy + TILE_SIZE;
}
