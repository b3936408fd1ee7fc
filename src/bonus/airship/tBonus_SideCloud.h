// A cloud passing the airship's deck: it drifts down along one side of the left half, twice as fast as the
// course, now and then through the whole level.
#pragma once

#include <memory>

#include "bonus/airship/tFlightObject.h"

class tBonus_SideCloud : public tFlightObject {
public:
    float rotation = 0;  // degrees: the right-hand clouds are turned over
    int toRemove = 0;

    static std::shared_ptr<tBonus_SideCloud> init(tLevelAirship* level);
    void doEvents();
    void draw();
};

using tBonus_SideCloudRef = std::shared_ptr<tBonus_SideCloud>;
