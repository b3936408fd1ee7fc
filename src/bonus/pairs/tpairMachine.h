// The machine of the pair level. It waits until two boxes are open, calls every worker home so that no
// further box opens, thinks for 1.7 s and compares: open boxes that share a symbol stay open for good with a
// burst of stars, the others close again. Once every box is paired the level is won.
//
// A third box can open while the machine thinks (two workers finishing in the same frame, or a worker
// riding a wire, whom the call home does not reach). The comparison then takes every open box: each symbol
// shown twice is a pair, the rest close.
#pragma once

#include <memory>
#include <vector>

#include "level/scenery/tPairMachineState.h"

class tLevelFish;
class tBuildingFishBox;

constexpr float PAIRMACHINE_THINK_MS = 1700;

class tpairMachine : public tPairMachineState {
public:
    tLevelFish* level = nullptr;  // not owned
    float thinkTimer = 0;         // ms

    static std::shared_ptr<tpairMachine> init3(tLevelFish* level);
    void initSelf(tLevelFish* level);

    void doEvents() override;
    void doEventsNormal();
    void doEventsThinking();
    void doEventsMatching();

    // The level's boxes in list order; the other buildings take no part.
    std::vector<tBuildingFishBox*> boxes() const;

private:
    void finish();
};
