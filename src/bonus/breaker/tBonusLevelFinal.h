// The last bonus level: the crew overloads the circuits of a machine mind through its breaker board until
// its consoles and then the mind itself blow up. Its script is checked for the switches the board needs.
#pragma once

#include <memory>

#include "bonus/tBonusLevel.h"

class tCircuitBreaker;

class tBonusLevelFinal : public tBonusLevel {
public:
    std::shared_ptr<tCircuitBreaker> breaker;

protected:
    void addMachine() override;
    void machineAdded() override;

private:
    // Logs what the script lacks or has too much of, and tells the board which rows have a panel.
    void checkSwitches();
};
