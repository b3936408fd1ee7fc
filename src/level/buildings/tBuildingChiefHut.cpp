#include "level/buildings/tBuildingChiefHut.h"

#include "level/levelStyles.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "shell/bl.h"

std::string tBuildingChiefHut::imageFor(int sceneryStyle) const {
    switch (sceneryStyle) {
        case STYLE_TEMPLE_TOP:
        case STYLE_TEMPLE_BOTTOM:
        case STYLE_CAVES:
            return "building.hut.temple";
        case STYLE_SEA:
            return "building.hut.sea";
        case STYLE_SPACE:
            return "building.hut.space";
        default:
            return tBuilding::imageFor(sceneryStyle);
    }
}

void tBuildingChiefHut::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    tLevel* lv = level();
    if (!lv || !lv->workers) return;
    lv->workers->startingX = gridX;
    lv->workers->startingY = gridY;
    bl::doCircle(dx, dy + 22);
}

void tBuildingChiefHut::draw_specific() {
    if (!img) return;
    platform::DrawImage(img, dx, dy, 0);
    if (!doorOpen) platform::DrawImage(img, dx, dy, 1);
}
