// A house: once built it raises the crew limit, and its shut door is drawn over it. Under the sea it gives
// off bubbles; an asteroid that lands on it wrecks it, and it must be built again.
#pragma once

#include "level/buildings/tBuilding.h"

// Workers each built house adds to the crew limit.
constexpr int WORKERS_PER_HOUSE = 5;

class tBuildingHouse : public tBuilding {
public:
    float bubbleTime = 0;  // ms

    using tBuilding::tBuilding;

    std::string imageFor(int sceneryStyle) const override;
    void drawShutDoor() override;
    void doEvents_other() override;
    // Counts the house for the houses achievement each time it is finished, a rebuilt one again.
    void rebuilding_otherTasks() override;
    // A house counts from the moment it is no longer ruined.
    int workersHoused() const override;
    int asteroidLanded(float x, float y) override;
    // Back to a ruin with nothing of its building done; its cost was paid once and is not asked again.
    void wreck();
};
