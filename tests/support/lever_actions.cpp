// The levers' worker buttons as the autoplayer sees them: a lever offers "pull" whenever it can take its one
// worker. Pulling one counts for no goal; the machine of a bonus level is what listens to it.
#include <string>
#include <vector>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildingLever.h"
#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "support/autoplayer_actions.h"

namespace testsupport {
namespace {

class LeverActions : public ActionSource {
public:
    void collect(const tLevel& level, std::vector<PlayerAction>& out) const override {
        if (!level.buildings || !level.workers) return;
        const tWorkers& crew = *level.workers;
        for (const auto& building : level.buildings->buildings) {
            const auto* lever = dynamic_cast<const tBuildingLever*>(building.get());
            if (!lever || !lever->buttons || lever->state != BUILDINGSTATE_PRODUCING) continue;
            PlayerAction action;
            action.label = leverLabel(lever->leverID) + " (" + std::to_string(lever->gridX) + "," +
                           std::to_string(lever->gridY) + ")";
            action.x = lever->buttons->dx;
            action.y = lever->buttons->dy;
            action.assigned = crew.workersAssignedToBuilding(lever);
            action.capacity = lever->maxGatherers;
            action.unreachable = lever->canBeReached != 1;
            if (action.unreachable)
                action.waitingFor = "no way from the chief hut";
            else if (!lever->buttons->active(false))
                action.waitingFor = "its buttons are not shown";
            else if (action.assigned >= action.capacity)
                action.waitingFor = "has its most workers";
            else if (!crew.isWorkerAvailable() || !emptyHandedWorkerCanSetOff(crew))
                action.waitingFor = "no free worker";
            else if (!lever->buttons->canWorkerGatherHere())
                action.waitingFor = "cannot take a worker";
            action.clickable = action.waitingFor.empty();
            out.push_back(action);
        }
    }
};

}  // namespace

std::string leverLabel(int leverId) {
    return "pull lever_" + std::to_string(leverId);
}

std::unique_ptr<ActionSource> makeLeverActions() {
    return std::make_unique<LeverActions>();
}

}  // namespace testsupport
