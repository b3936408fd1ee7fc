#include "level/buildings/tBuildingHouse.h"

#include "level/levelStyles.h"

std::string tBuildingHouse::imageFor(int sceneryStyle) const {
    return sceneryStyle == STYLE_SEA ? "building.house.sea" : tBuilding::imageFor(sceneryStyle);
}

void tBuildingHouse::drawShutDoor() {
    platform::DrawImage(img, dx, dy, 4);
}

int tBuildingHouse::workersHoused() const {
    return state != BUILDINGSTATE_REBUILDING ? WORKERS_PER_HOUSE : 0;
}
