// A house: once built it raises the crew limit, and its shut door is drawn over it.
#pragma once

#include "level/buildings/tBuilding.h"

// Workers each built house adds to the crew limit.
constexpr int WORKERS_PER_HOUSE = 5;

class tBuildingHouse : public tBuilding {
public:
    using tBuilding::tBuilding;

    std::string imageFor(int sceneryStyle) const override;
    void drawShutDoor() override;
    // A house counts from the moment it is no longer ruined.
    int workersHoused() const override;
};
