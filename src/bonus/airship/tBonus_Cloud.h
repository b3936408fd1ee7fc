// A cloud of the bank the airship flies into at the end of its course: it comes down the flight area at the
// ship's speed and is dropped below the screen.
#pragma once

#include <memory>

#include "bonus/airship/tFlightObject.h"

class tBonus_Cloud : public tFlightObject {
public:
    int toRemove = 0;

    static std::shared_ptr<tBonus_Cloud> init(int x, float y, tLevelAirship* level);
    void doEvents();
    void draw();
};

using tBonus_CloudRef = std::shared_ptr<tBonus_Cloud>;
