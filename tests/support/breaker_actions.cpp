// The final level's switches as the autoplayer sees them: each control panel offers "flip row n" and the
// master lever "pull master lever" while the breaker board waits for the player. Which of them to click is
// the breaker operator's choice (breaker_operator.cpp), read from the board as drawn.
#include <string>
#include <utility>
#include <vector>

#include "level/buildings/tBuildingControlPanel.h"
#include "level/buildings/tBuildingControlSwitch.h"
#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "support/autoplayer_actions.h"
#include "support/breaker_operator.h"

namespace testsupport {
namespace {

class BreakerActions : public ActionSource {
public:
    void collect(const tLevel& level, std::vector<PlayerAction>& out) const override {
        if (!level.buildings || !level.workers) return;
        const tWorkers& crew = *level.workers;
        for (const auto& building : level.buildings->buildings) {
            const auto* board = dynamic_cast<const tBuildingBreakerSwitch*>(building.get());
            if (!board || !board->buttons) continue;
            const std::string cell =
                " (" + std::to_string(board->gridX) + "," + std::to_string(board->gridY) + ")";
            PlayerAction action;
            if (const auto* panel = dynamic_cast<const tBuildingControlPanel*>(board))
                action.label = breakerPanelLabel(panel->id) + cell;
            else
                action.label = kMasterLeverLabel + cell;
            action.x = board->buttons->dx;
            action.y = board->buttons->dy;
            action.assigned = crew.workersAssignedToBuilding(board);
            action.capacity = board->maxGatherers;
            action.unreachable = board->canBeReached != 1;
            if (action.unreachable)
                action.waitingFor = "no way from the chief hut";
            else if (!board->boardTakesSwitches())
                action.waitingFor = "the board is busy";
            else if (action.assigned >= action.capacity)
                action.waitingFor = "has its most workers";
            else if (!crew.isWorkerAvailable() || !emptyHandedWorkerCanSetOff(crew))
                action.waitingFor = "no free worker";
            action.clickable = action.waitingFor.empty();
            out.push_back(std::move(action));
        }
    }
};

}  // namespace

std::unique_ptr<ActionSource> makeBreakerActions() {
    return std::make_unique<BreakerActions>();
}

}  // namespace testsupport
