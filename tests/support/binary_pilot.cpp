#include "support/binary_pilot.h"

#include <cstdlib>

#include "bonus/binary/tBinaryReadout.h"
#include "bonus/binary/tLevelBinaryCalculator.h"
#include "level/buildings/tBuildingLeverBin.h"
#include "level/buildings/tBuildings.h"

namespace testsupport {
namespace {

bool isBitLever(const PlayerAction& action) {
    return action.label.rfind(kBinaryLeverLabel, 0) == 0;
}

// The lever whose buttons sit where the action's do.
const tBuildingLeverBin* leverAt(const tLevelBinaryCalculator& level, const PlayerAction& action) {
    if (!level.buildings) return nullptr;
    for (const auto& building : level.buildings->buildings) {
        const auto* lever = dynamic_cast<const tBuildingLeverBin*>(building.get());
        if (lever && lever->buttons && lever->buttons->dx == action.x && lever->buttons->dy == action.y)
            return lever;
    }
    return nullptr;
}

}  // namespace

int BinaryPilot::choice(const tLevelBinaryCalculator& level, const std::vector<PlayerAction>& actions) {
    if (level_ != &level) {
        *this = BinaryPilot();
        level_ = &level;
    }
    const tBinaryReadout* readout = level.readout.get();
    if (!readout) return -1;
    const int shown = readout->calculationVisible;
    bool walking = false;  // the worker of the lever being learned is still on the way
    for (const PlayerAction& action : actions)
        walking = walking || (!pending_.empty() && action.label == pending_ && action.assigned > 0);
    // A lever chosen but never sent to (a person waits a moment before the click and the moment passed
    // with the lever out of reach) has not been thrown: it is chosen afresh.
    if (!pending_.empty() && !walking && readout->state == READOUT_WAITING) {
        for (const PlayerAction& action : actions) {
            if (action.label != pending_) continue;
            const tBuildingLeverBin* lever = leverAt(level, action);
            if (lever && lever->switched == switchedBefore_) pending_.clear();
        }
    }
    // The sum counts as settled only once it stood still after the throw.
    steadyFor_ = shown == lastShown_ && !walking ? steadyFor_ + 1 : 0;
    lastShown_ = shown;
    // A match shows the sum the last throw made until the levers fall back.
    const bool matched = readout->state == READOUT_CHECK;
    if (!pending_.empty() && !walking &&
        (matched || (steadyFor_ >= kSettledDecisions && readout->state == READOUT_WAITING))) {
        learned_[pending_] = std::abs(shown - sumBefore_);
        pending_.clear();
    }
    if (readout->state != READOUT_WAITING || !pending_.empty() || steadyFor_ < kSettledDecisions) return -1;
    std::vector<int> levers;  // indices of the offered bit levers
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!isBitLever(actions[i])) continue;
        if (actions[i].assigned > 0) return -1;  // one throw at a time
        levers.push_back(int(i));
    }
    // Learn first: throw a lever whose value is not known yet.
    for (const int i : levers) {
        if (learned_.count(actions[size_t(i)].label)) continue;
        if (!actions[size_t(i)].clickable) return -1;
        pending_ = actions[size_t(i)].label;
        sumBefore_ = shown;
        const tBuildingLeverBin* lever = leverAt(level, actions[size_t(i)]);
        switchedBefore_ = lever ? lever->switched : 0;
        return i;
    }
    // Every value known: the set of levers that adds up to the target with the fewest throws.
    const int target = readout->targetVisible;
    const size_t n = levers.size();
    int bestMask = -1, bestThrows = 0;
    for (int mask = 0; mask < (1 << n); ++mask) {
        int sum = 0, throws = 0;
        for (size_t k = 0; k < n; ++k) {
            const PlayerAction& action = actions[size_t(levers[k])];
            const bool on = (mask >> k) & 1;
            if (on) sum += learned_[action.label];
            const tBuildingLeverBin* lever = leverAt(level, action);
            if (lever && (lever->switched == 1) != on) ++throws;
        }
        if (sum == target && (bestMask < 0 || throws < bestThrows)) {
            bestMask = mask;
            bestThrows = throws;
        }
    }
    if (bestMask < 0) return -1;
    for (size_t k = 0; k < n; ++k) {
        const PlayerAction& action = actions[size_t(levers[k])];
        const tBuildingLeverBin* lever = leverAt(level, action);
        const bool on = (bestMask >> k) & 1;
        if (lever && (lever->switched == 1) != on) return action.clickable ? levers[k] : -1;
    }
    return -1;
}

}  // namespace testsupport
