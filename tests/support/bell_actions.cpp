// The bells of the tune level as the autoplayer sees them: a bell at rest offers "ring". No goal counts a
// ring and it is no chore, so only the bell ringer (bell_ringer.cpp) chooses one.
#include <string>
#include <vector>

#include "level/buildings/tBuildingMeloBot.h"
#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "support/autoplayer_actions.h"

namespace testsupport {
namespace {

class BellActions : public ActionSource {
public:
    void collect(const tLevel& level, std::vector<PlayerAction>& out) const override {
        if (!level.buildings || !level.workers) return;
        const tWorkers& crew = *level.workers;
        for (const auto& building : level.buildings->buildings) {
            const auto* bell = dynamic_cast<const tBuildingMeloBot*>(building.get());
            if (!bell || !bell->buttons) continue;
            PlayerAction action;
            action.label = "ring bell (" + std::to_string(bell->gridX) + "," + std::to_string(bell->gridY) + ")";
            action.x = bell->buttons->dx;
            action.y = bell->buttons->dy;
            action.assigned = crew.workersAssignedToBuilding(bell);
            action.capacity = bell->maxGatherers;
            action.unreachable = bell->canBeReached != 1;
            if (action.unreachable)
                action.waitingFor = "no way from the chief hut";
            else if (bell->state != BUILDINGSTATE_PRODUCING)
                action.waitingFor = "still swinging";
            else if (!bell->buttons->active(false) || !bell->melodizer() || !bell->melodizer()->waitingForNotes())
                action.waitingFor = "its buttons are not shown";
            else if (action.assigned >= action.capacity)
                action.waitingFor = "has its most workers";
            else if (!crew.isWorkerAvailable() || !emptyHandedWorkerCanSetOff(crew))
                action.waitingFor = "no free worker";
            else if (!bell->buttons->canWorkerGatherHere())
                action.waitingFor = "cannot take a ringer";
            action.clickable = action.waitingFor.empty();
            out.push_back(action);
        }
    }
};

}  // namespace

std::unique_ptr<ActionSource> makeBellActions() {
    return std::make_unique<BellActions>();
}

}  // namespace testsupport
