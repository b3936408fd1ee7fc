// The buildings' worker buttons as the autoplayer sees them: a ruined building offers "build", a producer
// "gather"; built buildings, the chief hut and kinds without buttons offer nothing.
#include <string>
#include <vector>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildingHouse.h"
#include "level/buildings/tBuildingPowerReceptical.h"
#include "level/buildings/tBuildingShield.h"
#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "support/autoplayer_actions.h"

namespace testsupport {
namespace {

std::vector<StockAmount> amountsOf(const tBuildingResource& list) {
    std::vector<StockAmount> out;
    for (const auto& entry : list.resources)
        if (entry->amount > 0) out.push_back({entry->resourceType, entry->amount});
    return out;
}

std::string keyOf(const tBuilding& building) {
    std::string key = building.kind ? building.kind->key : "building";
    const std::string prefix = "building_";
    if (key.rfind(prefix, 0) == 0) key = key.substr(prefix.size());
    return key;
}

// Whether a click would really send somebody: with the crew at its limit only a worker walking home can
// be turned round, and only one empty-handed (or, for a gatherer, one carrying the input).
bool workerCanSetOff(const tWorkers& crew, const tBuilding& building, bool gather) {
    if (!crew.crewLimitReached()) return true;
    const tBuildingResource& input = *building.productionResources;
    const bool needsInput = gather && !input.resources.empty();
    for (const auto& worker : crew.workers) {
        if (!worker->isWalking() || worker->jobToDo != WORKERSTATE_HOME) continue;
        if (needsInput ? input.doesWorkerHaveResources(worker.get()) == 1 : !worker->resourceCarried) return true;
    }
    return false;
}

class BuildingActions : public ActionSource {
public:
    void collect(const tLevel& level, std::vector<PlayerAction>& out) const override {
        if (!level.buildings || !level.workers) return;
        const tWorkers& crew = *level.workers;
        for (const auto& building : level.buildings->buildings) {
            const tBuilding& b = *building;
            if (!b.kind || b.kind->noButtons || b.kind->role == BUILDINGROLE_SWITCH || !b.buttons) continue;
            if (b.state != BUILDINGSTATE_REBUILDING && b.state != BUILDINGSTATE_PRODUCING) continue;
            const bool ruined = b.state == BUILDINGSTATE_REBUILDING;
            PlayerAction action;
            action.label = std::string(ruined ? "build " : "gather ") + keyOf(b) + " (" + std::to_string(b.gridX) +
                           "," + std::to_string(b.gridY) + ")";
            action.x = b.buttons->dx;
            action.y = b.buttons->dy;
            action.assigned = crew.workersAssignedToBuilding(&b);
            action.unreachable = b.canBeReached != 1;
            if (ruined) {
                action.capacity = b.maxRepairers;
                action.pays = amountsOf(*b.rebuildingResources);
                action.goal = goalCounting(kFirstBuildingGoal, kLastBuildingGoal, b.buildingType);
                if (b.kind->role == BUILDINGROLE_PRODUCER) action.producesOnceDone = b.kind->output.kind;
                if (dynamic_cast<const tBuildingHouse*>(&b)) action.crewOnceDone = WORKERS_PER_HOUSE;
                // A receptacle counts as the gate or bridge it switches on, and opens the way that one
                // closes or spans.
                if (const auto* socket = dynamic_cast<const tBuildingPowerReceptical*>(&b);
                    socket && socket->activatedBuilding) {
                    action.goal = goalCounting(kFirstBuildingGoal, kLastBuildingGoal,
                                               socket->activatedBuilding->buildingType);
                    action.opensWay = true;
                }
                action.shelters = dynamic_cast<const tBuildingShield*>(&b) != nullptr;
            } else {
                action.capacity = std::min(b.maxGatherers, b.maxRepairers > 0 ? b.maxRepairers : b.maxGatherers);
                action.pays = amountsOf(*b.productionResources);
                if (b.resourceProduced)
                    action.yields = {{b.resourceProduced->resourceType, b.resourceProduced->amount}};
                action.yieldsEach = true;
            }
            if (action.unreachable)
                action.waitingFor = "no way from the chief hut";
            else if (!b.buttons->active(false))
                action.waitingFor = "its buttons are not shown";
            else if (action.assigned >= action.capacity)
                action.waitingFor = "has its most workers";
            else if (!crew.isWorkerAvailable())
                action.waitingFor = "no free worker";
            else if (!workerCanSetOff(crew, b, !ruined))
                action.waitingFor = "the free workers carry loads home";
            else if (ruined && action.assigned == 0 && !b.rebuildingResources->areResourcesAvailable())
                action.waitingFor = shortfall(level, action.pays);
            else if (!ruined && !b.buttons->canWorkerGatherHere())
                action.waitingFor = shortfall(level, action.pays);
            if (!ruined && action.waitingFor.empty() && !b.buttons->canWorkerGatherHere())
                action.waitingFor = "cannot take a gatherer";
            action.clickable = action.waitingFor.empty();
            out.push_back(action);
        }
    }
};

}  // namespace

std::unique_ptr<ActionSource> makeBuildingActions() {
    return std::make_unique<BuildingActions>();
}

}  // namespace testsupport
