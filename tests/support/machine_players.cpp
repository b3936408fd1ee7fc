#include "support/machine_players.h"

#include <functional>

#include "bonus/airship/tLevelAirship.h"
#include "bonus/binary/tBinaryReadout.h"
#include "bonus/binary/tLevelBinaryCalculator.h"
#include "bonus/breaker/tBonusLevelFinal.h"
#include "bonus/breaker/tCircuitBreaker.h"
#include "bonus/pairs/tLevelFish.h"
#include "bonus/tunes/tLevelSignaller.h"
#include "support/airship_pilot.h"
#include "support/bell_ringer.h"
#include "support/binary_pilot.h"
#include "support/breaker_operator.h"

namespace testsupport {
namespace {

// The airship: the pilot steers between the lanes; it is won by lifting off with twenty balloons.
class AirshipPlayer : public MachinePlayer {
public:
    int choice(const tLevel& level, const std::vector<PlayerAction>& actions, int) override {
        return pilotChoice(static_cast<const tLevelAirship&>(level), actions);
    }
    bool beaten(const tLevel& level) const override {
        const auto& airship = static_cast<const tLevelAirship&>(level);
        return airship.airship && !airship.airship->flying() && airship.collectablesCollected >= 20;
    }
};

// The tune level: the ringer listens to each round and rings it back.
class TunePlayer : public MachinePlayer {
public:
    int choice(const tLevel& level, const std::vector<PlayerAction>& actions, int) override {
        return ringer_.choice(static_cast<const tLevelSignaller&>(level), actions);
    }
    bool beaten(const tLevel& level) const override {
        const auto& tunes = static_cast<const tLevelSignaller&>(level);
        return tunes.melodizer && tunes.melodizer->state == MELODIZER_FINISHED;
    }

private:
    BellRinger ringer_;
};

// The pair level: the autoplayer's own plan opens the boxes (the box actions remember what they showed).
class PairPlayer : public MachinePlayer {
public:
    int choice(const tLevel&, const std::vector<PlayerAction>&, int planned) override { return planned; }
    bool beaten(const tLevel& level) const override {
        const auto machine = static_cast<const tLevelFish&>(level).machine();
        return machine && machine->state == PAIRMACHINE_FINISHED;
    }
};

// The binary level: the pilot learns each lever's worth from the sum display and sets the targets.
class BinaryPlayer : public MachinePlayer {
public:
    int choice(const tLevel& level, const std::vector<PlayerAction>& actions, int) override {
        return pilot_.choice(static_cast<const tLevelBinaryCalculator&>(level), actions);
    }
    bool beaten(const tLevel& level) const override {
        const auto& binary = static_cast<const tLevelBinaryCalculator&>(level);
        return binary.readout && binary.readout->state == READOUT_FINISHED;
    }

private:
    BinaryPilot pilot_;
};

// The final level: the operator joins every row of the breaker board, then pulls the master lever.
class BreakerPlayer : public MachinePlayer {
public:
    int choice(const tLevel& level, const std::vector<PlayerAction>& actions, int) override {
        return breakerChoice(static_cast<const tBonusLevelFinal&>(level), actions);
    }
    bool beaten(const tLevel& level) const override {
        // The mind is destroyed and the level's clock stopped.
        const auto& finalLevel = static_cast<const tBonusLevelFinal&>(level);
        return finalLevel.breaker && finalLevel.breaker->state >= BREAKER_FINISHING;
    }
};

struct MachineRow {
    bool (*plays)(const tLevel&);
    std::unique_ptr<MachinePlayer> (*make)();
};

template <class Level, class Player>
constexpr MachineRow row() {
    return {[](const tLevel& level) { return dynamic_cast<const Level*>(&level) != nullptr; },
            [] { return std::unique_ptr<MachinePlayer>(std::make_unique<Player>()); }};
}

const MachineRow kMachines[] = {
    row<tLevelAirship, AirshipPlayer>(),    row<tLevelSignaller, TunePlayer>(),
    row<tLevelFish, PairPlayer>(),          row<tLevelBinaryCalculator, BinaryPlayer>(),
    row<tBonusLevelFinal, BreakerPlayer>(),
};

}  // namespace

std::unique_ptr<MachinePlayer> machinePlayerFor(const tLevel& level) {
    for (const MachineRow& machine : kMachines)
        if (machine.plays(level)) return machine.make();
    return nullptr;
}

}  // namespace testsupport
