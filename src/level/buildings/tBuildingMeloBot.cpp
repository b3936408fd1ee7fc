#include "level/buildings/tBuildingMeloBot.h"

#include <cctype>

#include "level/buildings/buildingKinds.h"
#include "level/levelScript.h"

void tBuildingMeloBot::init_final() {
    if (buttons) buttons->dy += 40;
}

void tBuildingMeloBot::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    note = char(std::toupper(static_cast<unsigned char>(command.charAfter(kind->key))));
}
