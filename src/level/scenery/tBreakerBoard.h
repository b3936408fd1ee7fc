// What the switches of the final level need of its breaker board: whether it takes their workers now, the
// flip of one row's breaker and the overload. The board itself belongs to the bonus level that shows it.
#pragma once

#include "level/scenery/tSceneryObject.h"

class tScenery;

class tBreakerBoard : public tSceneryObject {
public:
    // True while the board waits for the player (its switches' buttons run only then).
    virtual bool takesSwitches() const = 0;
    virtual void switchBreaker(int row) = 0;
    virtual void activate() = 0;

    // The last board in the scenery's foreground list; null when there is none.
    static tBreakerBoard* find(const tScenery* scenery);
};
