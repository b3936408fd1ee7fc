// The mist drifting to the right across the foot of the waterfall, one 1024 px band repeated.
#pragma once

#include "level/scenery/tSceneryObject.h"

class tSceneryObjectMist : public tSceneryObject {
public:
    static constexpr float kPeriod = 1024;
    static constexpr float kWrapAt = 1536;

    float mistSpeed = 100;

    void init_Specific() override;
    void doEvents() override;
    void draw(int how) override;
};
