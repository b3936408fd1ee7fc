// The bit levers of the binary level as the autoplayer sees them: every lever offers "switch" while its
// buttons are shown (the display waits for the levers). Which to throw is the binary pilot's choice.
#include <string>
#include <vector>

#include "level/buildings/tBuildingLeverBin.h"
#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "support/autoplayer_actions.h"

namespace testsupport {
namespace {

class BinaryLeverActions : public ActionSource {
public:
    void collect(const tLevel& level, std::vector<PlayerAction>& out) const override {
        if (!level.buildings || !level.workers) return;
        const tWorkers& crew = *level.workers;
        for (const auto& building : level.buildings->buildings) {
            const auto* lever = dynamic_cast<const tBuildingLeverBin*>(building.get());
            if (!lever || !lever->buttons) continue;
            PlayerAction action;
            action.label = kBinaryLeverLabel + std::string(" (") + std::to_string(lever->gridX) + "," +
                           std::to_string(lever->gridY) + ")";
            action.x = lever->buttons->dx;
            action.y = lever->buttons->dy;
            action.assigned = crew.workersAssignedToBuilding(lever);
            action.capacity = lever->maxGatherers;
            action.unreachable = lever->canBeReached != 1;
            const bool shown = lever->br && lever->br->leversTakeWorkers() && lever->buttons->active(false);
            action.waitingFor = pullWaitingFor(*lever, crew, action.assigned, shown);
            action.clickable = action.waitingFor.empty();
            out.push_back(action);
        }
    }
};

}  // namespace

std::unique_ptr<ActionSource> makeBinaryLeverActions() {
    return std::make_unique<BinaryLeverActions>();
}

}  // namespace testsupport
