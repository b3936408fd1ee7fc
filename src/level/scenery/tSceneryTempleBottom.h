// The underside of the floating temple, with its three steam vents puffing.
#pragma once

#include "level/scenery/tSceneryObject.h"
#include "level/scenery/tSceneryTemplePuffer.h"

class tSceneryTempleBottom : public tSceneryObject {
public:
    tSceneryTemplePufferRef puffer1;
    tSceneryTemplePufferRef puffer2;
    tSceneryTemplePufferRef puffer3;

    void init_Specific() override;
    void doEvents() override;
    void draw(int how) override;
};
