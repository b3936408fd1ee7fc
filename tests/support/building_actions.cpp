// The buildings' worker buttons as the autoplayer sees them: a ruined building offers "build", a producer
// "gather"; built buildings, the chief hut and kinds without buttons offer nothing.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildingBridge.h"
#include "level/buildings/tBuildingCoralLamp.h"
#include "level/buildings/tBuildingGate.h"
#include "level/buildings/tBuildingHouse.h"
#include "level/buildings/tBuildingPipes.h"
#include "level/buildings/tBuildingPowerReceptical.h"
#include "level/buildings/tBuildingShield.h"
#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "shell/bl.h"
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
    if (newWorkerMayLeave(crew)) return true;
    const tBuildingResource& input = *building.productionResources;
    const bool needsInput = gather && !input.resources.empty();
    for (const auto& worker : crew.workers) {
        if (!worker->isWalking() || worker->jobToDo != WORKERSTATE_HOME) continue;
        if (needsInput ? input.doesWorkerHaveResources(worker.get()) == 1 : !worker->resourceCarried) return true;
    }
    return false;
}

// The cells a powered gate or bridge lets workers onto: the gate's own, or the walkway over the gap the
// bridge's deck will span.
std::vector<std::pair<int, int>> cellsOpenedBy(const tBuilding& powered) {
    if (dynamic_cast<const tBuildingGate*>(&powered)) return {{powered.gridX, powered.gridY}};
    std::vector<std::pair<int, int>> cells;
    if (const auto* bridge = dynamic_cast<const tBuildingBridge*>(&powered)) {
        const int span = int(bridge->platform_maxWidth / TILE_SIZE);
        for (int k = 1; k <= span; ++k) cells.push_back({bridge->gridX + k * bridge->direction, bridge->gridY});
    }
    return cells;
}

// The cells a coral lamp lets workers onto once it is lit: those whose tiles lie dark now within its light
// (a platform is walked on above itself, a ladder on its own cell).
std::vector<std::pair<int, int>> cellsLitBy(const tLevel& level, const tBuilding& lamp) {
    std::vector<std::pair<int, int>> cells;
    if (!level.tiles || !level.pathfinder || !level.pathfinder->itsDark) return cells;
    for (const auto& tile : level.tiles->tiles) {
        if (tile->darkness < 1 || bl::getDist(tile->dx, tile->dy, lamp.dx, lamp.dy) >= DARKNESS_LIGHT_RADIUS)
            continue;
        if (tile->tileType == TILE_PLATFORM || tile->tileType == TILE_CONVEYER)
            cells.push_back({tile->gridx, tile->gridy - 1});
        else if (tile->tileType == TILE_LADDER)
            cells.push_back({tile->gridx, tile->gridy});
    }
    return cells;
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
            action.cellX = b.gridX;
            action.cellY = b.gridY;
            action.assigned = crew.workersAssignedToBuilding(&b);
            action.unreachable = b.canBeReached != 1;
            if (ruined) {
                action.capacity = b.maxRepairers;
                action.pays = amountsOf(*b.rebuildingResources);
                action.goal = goalCounting(kFirstBuildingGoal, kLastBuildingGoal, b.buildingType);
                if (b.kind->role == BUILDINGROLE_PRODUCER && b.resourceProduced) {
                    action.producesOnceDone = b.resourceProduced->resourceType;
                    action.producedEachOnceDone = b.resourceProduced->amount;
                    action.inputOnceDone = amountsOf(*b.productionResources);
                }
                if (dynamic_cast<const tBuildingHouse*>(&b)) action.crewOnceDone = WORKERS_PER_HOUSE;
                // A receptacle counts as the gate or bridge it switches on, and opens the way that one
                // closes or spans.
                if (const auto* socket = dynamic_cast<const tBuildingPowerReceptical*>(&b);
                    socket && socket->activatedBuilding) {
                    action.goal = goalCounting(kFirstBuildingGoal, kLastBuildingGoal,
                                               socket->activatedBuilding->buildingType);
                    action.opensCells = cellsOpenedBy(*socket->activatedBuilding);
                }
                if (dynamic_cast<const tBuildingCoralLamp*>(&b)) {
                    action.opensCells = cellsLitBy(level, b);
                    action.lights = true;
                }
                action.shelters = dynamic_cast<const tBuildingShield*>(&b) != nullptr;
                // The steam rises from the broken piece: it scalds who passes there or just above.
                if (dynamic_cast<const tBuildingPipes*>(&b))
                    action.hazardCells = {{b.gridX, b.gridY}, {b.gridX, b.gridY - 1}};
                action.workSeconds = std::max(float(b.workToDo) - b.workDone, 0.0f) / kWorkPerWorkerSecond;
            } else {
                action.capacity = std::min(b.maxGatherers, b.maxRepairers > 0 ? b.maxRepairers : b.maxGatherers);
                action.pays = amountsOf(*b.productionResources);
                if (b.resourceProduced)
                    action.yields = {{b.resourceProduced->resourceType, b.resourceProduced->amount}};
                action.yieldsEach = true;
                action.workSeconds = float(b.GatheringTime) / 1000;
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
                action.waitingFor = whyNobodySetsOff(crew);
            else if (ruined && action.assigned == 0 && !b.rebuildingResources->areResourcesAvailable())
                action.waitingFor = shortfall(level, action.pays);
            else if (!ruined && !b.buttons->canWorkerGatherHere())
                action.waitingFor = shortfall(level, action.pays);
            if (!ruined && action.waitingFor.empty() && !b.buttons->canWorkerGatherHere())
                action.waitingFor = "cannot take a gatherer";
            action.clickable = action.waitingFor.empty();
            out.push_back(std::move(action));
        }
    }
};

}  // namespace

std::unique_ptr<ActionSource> makeBuildingActions() {
    return std::make_unique<BuildingActions>();
}

}  // namespace testsupport
