#include "level/buildings/tBuildingSawmill.h"

#include "level/levelStyles.h"

std::string tBuildingSawmill::imageFor(int sceneryStyle) const {
    return sceneryStyle == STYLE_SPACE ? "building.sawmill.space" : tBuilding::imageFor(sceneryStyle);
}

void tBuildingSawmill::drawShutDoor() {
    platform::DrawImage(img, dx + 2, dy, 4);
}
