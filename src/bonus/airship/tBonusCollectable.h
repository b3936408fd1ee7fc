// A balloon on the airship's course: it bobs as it comes down its lane, and the ship takes it on board by
// touching it.
#pragma once

#include "bonus/airship/tBonusObstacle.h"

class tBonusCollectable : public tBonusObstacle {
public:
    float oscilationAngle = 0;  // degrees
    float oscY = 0;             // px of bob

    static std::shared_ptr<tBonusCollectable> init2(int lane, float y, tLevelAirship* level);

    void doEvents() override;
    void draw() override;
};
