// The binary-switch bonus level: a target number from 1 to 15 lights up as bars on the right; the crew
// throws four bit levers worth 1, 2, 4 and 8 until the sum display at the lower left shows the same number.
// Each number met opens the cave door one stage; the fifth wins the level.
#pragma once

#include <memory>

#include "bonus/tBonusLevel.h"

class tBinaryReadout;
class tCalculatorDoor;

class tLevelBinaryCalculator : public tBonusLevel {
public:
    std::shared_ptr<tBinaryReadout> readout;
    std::shared_ptr<tCalculatorDoor> door;

protected:
    int clockSide() const override { return CLOCK_SIDE_LEFT; }
    float menuButtonX() const override { return 270; }
    void startMusic() override;
    void addMachine() override;
};
