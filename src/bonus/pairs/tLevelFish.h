// The pair bonus level: twelve closed boxes hide six symbols, each on two boxes. The crew opens them, two
// at a time, and the pair machine keeps the pairs open; the level is won once every box is paired. The
// level owns the particles that show the stars of a found pair, drawn over the clock.
#pragma once

#include <memory>

#include "bonus/pairs/tpairMachine.h"
#include "bonus/tBonusLevel.h"
#include "shell/particles/tParticles.h"

class tLevelFish : public tBonusLevel {
public:
    tParticlesRef parts;

    void doEvents() override;
    void draw() override;

    // The machine in the scenery's background list; null before init.
    std::shared_ptr<tpairMachine> machine() const;

protected:
    void addMachine() override;
};
