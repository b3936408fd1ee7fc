// The collectables' buttons as the autoplayer sees them: a crate or egg still lying there offers "collect"
// to one worker at a time, and its contents come home once.
#include <string>
#include <utility>
#include <vector>

#include "level/collectables/tCollectable.h"
#include "level/collectables/tCollectableButtons.h"
#include "level/collectables/tCollectables.h"
#include "level/levelStates.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "support/autoplayer_actions.h"

namespace testsupport {
namespace {

// Keeps no state between calls: the list is rebuilt from the level each time, so a collected item
// drops out by itself.
class CollectableActions : public ActionSource {
public:
    // Appends to `out` without clearing it, and adds nothing while the level lacks collectables or
    // workers.
    void collect(const tLevel& level, std::vector<PlayerAction>& out) const override {
        if (!level.collectables || !level.workers) return;
        const tWorkers& crew = *level.workers;
        for (const auto& item : level.collectables->collectables) {
            const tCollectable& c = *item;
            if (c.state != COLLECTABLE_PRESENT || !c.buttons || !c.kind) continue;
            PlayerAction action;
            // Skips the first 12 characters of the key, so every collectable kind's key must be at
            // least that long. The cell keeps labels of two items of one kind apart.
            action.label = std::string("collect ") + (c.kind->key + 12) + " (" + std::to_string(c.gridX) + "," +
                           std::to_string(c.gridY) + ")";
            action.x = c.buttons->dx;
            action.y = c.buttons->dy;
            action.cellX = c.gridX;
            action.cellY = c.gridY;
            // The crew is asked by the item's address, so `c` must stay a reference to the level's
            // own object, not a copy.
            action.assigned = crew.workersAssignedToCollectable(&c);
            action.capacity = 1;
            action.unreachable = c.canBeReached != 1;
            if (c.resourceGiven) action.yields = {{c.resourceGiven->resourceType, c.resourceGiven->amount}};
            // The first reason that applies wins: an unreachable item with one worker assigned
            // reports the missing way, not the worker.
            if (action.unreachable)
                action.waitingFor = "no way from the chief hut";
            else if (level.levelState != LEVELSTATE_PLAYING)
                action.waitingFor = "its buttons are not shown";
            else if (action.assigned >= action.capacity)
                action.waitingFor = "a worker is on the way";
            else if (!crew.isWorkerAvailable())
                action.waitingFor = "no free worker";
            else if (!emptyHandedWorkerCanSetOff(crew, c.gridX, c.gridY))
                action.waitingFor = whyNobodySetsOff(crew);
            // A refusal must set a text, since an empty one makes the action clickable. Blocked
            // items are still listed, with their reason.
            action.clickable = action.waitingFor.empty();
            out.push_back(std::move(action));
        }
    }
};

}  // namespace

std::unique_ptr<ActionSource> makeCollectableActions() {
    return std::make_unique<CollectableActions>();
}

}  // namespace testsupport
