// How the autoplayer plays a bonus level's machine: one player per machine, found by the level's kind in a
// table (machine_players.cpp). A level without a row is played by the autoplayer's own plan and won by its
// goals.
#pragma once

#include <memory>
#include <vector>

#include "support/autoplayer_actions.h"

class tLevel;

namespace testsupport {

class MachinePlayer {
public:
    virtual ~MachinePlayer() = default;
    // The offered action to click now (an index into `actions`), or -1 to wait; `planned` is what the
    // autoplayer's own plan would click. Called at every decision, so a player may watch the machine here.
    virtual int choice(const tLevel& level, const std::vector<PlayerAction>& actions, int planned) = 0;
    // Whether the machine was beaten, asked once the level is over (complete is not enough: a bonus level
    // also completes when its clock runs out).
    virtual bool beaten(const tLevel& level) const = 0;
};

// A new player for the machine of `level`; null for a campaign level or a challenge.
std::unique_ptr<MachinePlayer> machinePlayerFor(const tLevel& level);

}  // namespace testsupport
