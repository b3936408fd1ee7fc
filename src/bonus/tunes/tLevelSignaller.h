// The tune level: a row of bells on the deck and the machine that plays tunes on them for the workers to
// ring back; three dishes wait in the ground for their tunes. The doors here open and shut without a sound.
#pragma once

#include <memory>

#include "bonus/tBonusLevel.h"
#include "bonus/tunes/tMelodizer.h"

class tLevelSignaller : public tBonusLevel {
public:
    std::shared_ptr<tMelodizer> melodizer;

    bool doorsAreQuiet() const override { return true; }

protected:
    void startMusic() override;
    void addMachine() override;
    void machineAdded() override;
    void drawOverWorld() override;
};
