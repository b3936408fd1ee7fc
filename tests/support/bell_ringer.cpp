#include "support/bell_ringer.h"

#include "bonus/tunes/tLevelSignaller.h"
#include "level/buildings/tBuildingMeloBot.h"
#include "level/buildings/tBuildings.h"
#include "level/workers/tWorkers.h"

namespace testsupport {
namespace {
// Decisions to wait for a sent worker's ring before the bell is asked again (a click another widget took).
constexpr int kPendingPatience = 40;
}  // namespace

void BellRinger::watch(const tLevelSignaller& level, bool listening) {
    for (const auto& building : level.buildings->buildings) {
        const auto* bell = dynamic_cast<const tBuildingMeloBot*>(building.get());
        if (!bell) continue;
        const int before = lastState_.count(bell) ? lastState_[bell] : bell->state;
        lastState_[bell] = bell->state;
        if (before == BUILDINGSTATE_BUILT || bell->state != BUILDINGSTATE_BUILT) continue;
        if (bell == pending_) {
            pending_ = nullptr;
            ++answered_;
            continue;
        }
        // Any other ring is the machine's: the last note of a playback rings as the buttons come up.
        if (answering_) {
            // The first note of a new playback: what was heard before is done with.
            answering_ = false;
            heard_.clear();
            answered_ = 0;
        }
        heard_.push_back(bell);
    }
    if (listening) answering_ = true;
}

int BellRinger::choice(const tLevelSignaller& level, const std::vector<PlayerAction>& actions) {
    if (!level.buildings || !level.melodizer) return -1;
    const bool listening = level.melodizer->waitingForNotes();
    watch(level, listening);
    if (pending_) {
        if (++pendingAge_ < kPendingPatience ||
            (level.workers && level.workers->workersAssignedToBuilding(pending_)))
            return -1;
        pending_ = nullptr;
    }
    if (!listening || answered_ >= heard_.size()) return -1;
    const tBuildingMeloBot* next = heard_[answered_];
    if (!next->buttons) return -1;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i].clickable || actions[i].x != next->buttons->dx || actions[i].y != next->buttons->dy)
            continue;
        pending_ = next;
        pendingAge_ = 0;
        return int(i);
    }
    return -1;
}

}  // namespace testsupport
