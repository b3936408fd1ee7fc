/*
 * Moves a house between ruin and finished: finishing it raises the count kept by its parent and
 * reports to the achievements, and a landing asteroid can send it back to ruin. Its state alone
 * decides how many workers it houses.
 */
#include "level/buildings/tBuildingHouse.h"

#include "level/achievements/tAchievements.h"
#include "level/buildings/tBuildings.h"
#include "level/levelStyles.h"
#include "shell/bl.h"

namespace {
constexpr float kBubbleEveryMs = 300;
}

std::string tBuildingHouse::imageFor(int sceneryStyle) const {
    return sceneryStyle == STYLE_SEA ? "building.house.sea" : tBuilding::imageFor(sceneryStyle);
}

void tBuildingHouse::drawShutDoor() {
    platform::DrawImage(img, dx, dy, 4);
}

void tBuildingHouse::doEvents_other() {
    // The style is tested first, so the bubble timer is left alone outside the sea.
    if (sceneryStyle() == STYLE_SEA && timerPassed(bubbleTime, kBubbleEveryMs)) emitSeaBubble(dx - 12, dy - 18);
}

void tBuildingHouse::rebuilding_otherTasks() {
    if (parent) ++parent->housesFinished;
    tAchievements::houseRebuilt();
    tBuilding::rebuilding_otherTasks();
}

int tBuildingHouse::workersHoused() const {
    return state != BUILDINGSTATE_REBUILDING ? WORKERS_PER_HOUSE : 0;
}

int tBuildingHouse::asteroidLanded(float x, float y) {
    // The base class judges the hit; only its ASTEROID_STOPPED leads to wreck().
    if (tBuilding::asteroidLanded(x, y) != ASTEROID_STOPPED) return ASTEROID_PASSES;
    wreck();
    return ASTEROID_WRECKED;
}

void tBuildingHouse::wreck() {
    state = BUILDINGSTATE_REBUILDING;
    workDone = 0;
    percentageFinished = 0;
    placeButtons();
}
