// A part of the machine mind of the final level, a console or the mind itself: it stands unharmed until the
// breaker board destroys it, then bursts in explosions over its picture and smokes for the rest of the
// level. No buttons, door or tooltip.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingMachinePart : public tBuilding {
public:
    int destroyed = 0;
    float steamTimer = 0;  // ms since the last puff of smoke

    using tBuilding::tBuilding;

    void doEvents() override;
    void draw_specific() override;
    void draw_buttons() override {}
    // Destroyed: the explosions of its kind, then smoke.
    void destroy();
    // n explosions at random points of its picture, 200 ms apart, over the scenery.
    void createExplosions(int n);

protected:
    virtual int explosionCount() const = 0;
    virtual int lookFrame() const { return 0; }
};
