/*
 * Ties a switch to the level's breaker board. doEvents looks for the board while none is known,
 * and afterwards one shared test decides both whether the buttons run and whether they are drawn.
 */
#include "level/buildings/tBuildingBreakerSwitch.h"

#include "level/scenery/tBreakerBoard.h"
#include "level/tLevel.h"

void tBuildingBreakerSwitch::checkForCircuitBreaker() {
    tLevel* where = level();
    breaker = where ? tBreakerBoard::find(where->scenery.get()) : nullptr;
}

bool tBuildingBreakerSwitch::boardTakesSwitches() const {
    return breaker && breaker->takesSwitches();
}

void tBuildingBreakerSwitch::doEvents() {
    if (!breaker) {
        checkForCircuitBreaker();
        return;
    }
    if (boardTakesSwitches()) doEvents_buttons();
}

void tBuildingBreakerSwitch::draw_buttons() {
    if (boardTakesSwitches()) tBuilding::draw_buttons();
}
