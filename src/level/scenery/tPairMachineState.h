// What the boxes of the pair level read of the machine that judges them: whether it waits for boxes to be
// opened, thinks over two open ones, compares them or is done. The machine itself belongs to the bonus
// level; it lives in the scenery's background list, where a box looks for it.
#pragma once

#include "level/scenery/tSceneryObject.h"

constexpr int PAIRMACHINE_WAITING = 1;
constexpr int PAIRMACHINE_THINKING = 2;
constexpr int PAIRMACHINE_MATCHING = 3;
constexpr int PAIRMACHINE_FINISHED = 4;

class tPairMachineState : public tSceneryObject {
public:
    int state = PAIRMACHINE_WAITING;

    // A machine draws nothing.
    void draw(int) override {}
};
