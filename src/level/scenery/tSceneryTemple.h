// The floating temple of the temple levels, bobbing slowly up and down by 20 px.
#pragma once

#include "level/scenery/tSceneryObject.h"

class tSceneryTemple : public tSceneryObject {
public:
    float ang = 0;
    float angSpeed = 20;
    float oscilationAmount = 20;

    void init_Specific() override;
    void doEvents() override;
    void draw(int how) override;
};
