// What the control panels and the master lever of the final level share: they look for the breaker board
// until they find it, and their worker buttons run and are drawn only while the board waits for the player.
// No door and no tooltip.
#pragma once

#include "level/buildings/tBuilding.h"

class tBreakerBoard;

class tBuildingBreakerSwitch : public tBuilding {
public:
    tBreakerBoard* breaker = nullptr;  // the level's board, owned by the scenery

    using tBuilding::tBuilding;

    void doEvents() override;
    void draw_buttons() override;
    void checkForCircuitBreaker();
    // Whether the board is known and waits for the player.
    bool boardTakesSwitches() const;
};
