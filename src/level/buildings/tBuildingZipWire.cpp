#include "level/buildings/tBuildingZipWire.h"

#include "level/buildings/buildingKinds.h"
#include "level/levelScript.h"
#include "level/tLevel.h"
#include "level/world/tPathfinding.h"
#include "shell/bl.h"

namespace {
constexpr std::string_view kEndPrefix = "zipwire_end_";
}

void tBuildingZipWire::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    zipWireID = command.digitAfter(kind->key);
    tLevel* lv = level();
    if (lv && lv->pathfinder) lv->pathfinder->zipWiresExist = 1;
    // Only end lines after the start count, so an end written first leaves the wire without it.
    for (const tScriptCommand* end : script.commands(kEndPrefix)) {
        if (end->index < command.index || end->digitAfter(kEndPrefix) != zipWireID) continue;
        if (!isGridCell(end->x, end->y)) {
            bl::writelog("Zip wire end at (" + std::to_string(end->x) + ", " + std::to_string(end->y) +
                         ") lies outside the level grid: ignored");
            continue;
        }
        updateZipWireInfo(end->x, end->y);
    }
}

void tBuildingZipWire::updateZipWireInfo(int x, int y) {
    gridXend = x;
    gridYend = y;
}
