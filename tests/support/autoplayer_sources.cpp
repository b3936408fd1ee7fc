// The kinds of clickable things the autoplayer knows, one line each, and what the sources share.
#include <memory>
#include <string>
#include <vector>

#include "level/buildings/tBuilding.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/tPathfinding.h"
#include "support/autoplayer_actions.h"

namespace testsupport {

// Each factory is defined beside its own source class, so a new kind of clickable needs a
// declaration here and a push_back below.
std::unique_ptr<ActionSource> makeBuildingActions();
std::unique_ptr<ActionSource> makeObstacleActions();
std::unique_ptr<ActionSource> makeCollectableActions();
std::unique_ptr<ActionSource> makeLeverActions();
std::unique_ptr<ActionSource> makeBinaryLeverActions();
std::unique_ptr<ActionSource> makeBellActions();
std::unique_ptr<ActionSource> makeFishBoxActions();
std::unique_ptr<ActionSource> makeBreakerActions();

std::vector<std::unique_ptr<ActionSource>> makeActionSources() {
    std::vector<std::unique_ptr<ActionSource>> sources;
    sources.push_back(makeBuildingActions());
    sources.push_back(makeObstacleActions());
    sources.push_back(makeCollectableActions());
    sources.push_back(makeLeverActions());
    sources.push_back(makeBinaryLeverActions());
    sources.push_back(makeBellActions());
    sources.push_back(makeFishBoxActions());
    sources.push_back(makeBreakerActions());
    return sources;
}

// Both ends of the id range are included and the first match in table order wins. 0 stands for no
// match.
int goalCounting(int first, int last, int counted) {
    for (const tTargetKind& kind : targetKinds())
        if (kind.id >= first && kind.id <= last && kind.counted == counted) return kind.id;
    return 0;
}

// The amount comes before the name, and a kind missing from the table still prints by number: 4 of
// an unlisted kind 9 gives "4 kind 9". An empty list gives an empty string.
std::string describeAmounts(const std::vector<StockAmount>& amounts) {
    std::string text;
    for (const StockAmount& entry : amounts) {
        if (!text.empty()) text += ", ";
        const tResourceKind* kind = findResourceKind(entry.kind);
        text += std::to_string(entry.amount) + " " +
                (kind ? std::string(kind->scriptKey) : "kind " + std::to_string(entry.kind));
    }
    return text;
}

bool newWorkerMayLeave(const tWorkers& crew) {
    return !crew.crewLimitReached() && !crew.seaWithoutDivingSuit();
}

// Either a new worker leaves the hut, or one already walking home without a load is turned round
// towards the cell.
bool emptyHandedWorkerCanSetOff(const tWorkers& crew, int tx, int ty) {
    if (newWorkerMayLeave(crew)) return true;
    if (!crew.level || !crew.level->pathfinder) return false;
    tPathfinding& paths = *crew.level->pathfinder;
    // With room in the crew but no suit, a walker is turned round only from nearer than the hut.
    const int limit =
        crew.crewLimitReached() ? NO_ROUTE_LENGTH : paths.routeLength(crew.startingX, crew.startingY, tx, ty);
    // The comparison is strict: with the hut 12 away and no suit, a walker 11 away counts and one
    // 12 away does not. With the crew full, the hut's distance no longer matters.
    for (const auto& worker : crew.workers)
        if (worker->isWalking() && worker->jobToDo == WORKERSTATE_HOME && !worker->resourceCarried &&
            paths.routeLength(worker->gridX, worker->gridY, tx, ty) < limit)
            return true;
    return false;
}

// Call this only once nobody was found able to set off, since it does not check that itself.
std::string whyNobodySetsOff(const tWorkers& crew) {
    if (!crew.crewLimitReached() && crew.seaWithoutDivingSuit()) return "no diving suit in stock";
    return "the free workers carry loads home";
}

// Without a target cell no route is measured, so this can say yes where the overload above says no
// for a particular cell.
bool emptyHandedWorkerCanSetOff(const tWorkers& crew) {
    if (newWorkerMayLeave(crew)) return true;
    for (const auto& worker : crew.workers)
        if (worker->isWalking() && worker->jobToDo == WORKERSTATE_HOME && !worker->resourceCarried) return true;
    return false;
}

// Needs b.buttons to be non-null, which the bell and binary lever sources check before they call.
PlayerAction switchAction(const tBuilding& b, const tWorkers& crew, const std::string& label, bool shown) {
    PlayerAction action;
    action.label = label + " (" + std::to_string(b.gridX) + "," + std::to_string(b.gridY) + ")";
    action.x = b.buttons->dx;
    action.y = b.buttons->dy;
    action.cellX = b.gridX;
    action.cellY = b.gridY;
    action.assigned = crew.workersAssignedToBuilding(&b);
    action.capacity = b.maxGatherers;
    action.unreachable = b.canBeReached != 1;
    // The first obstacle that holds is the one reported, so the order matters: a lever with 1 of 1
    // workers reads "has its most workers" even when nobody is free either.
    if (action.unreachable)
        action.waitingFor = "no way from the chief hut";
    else if (!shown || !b.buttons->active(false))
        action.waitingFor = "its buttons are not shown";
    else if (action.assigned >= action.capacity)
        action.waitingFor = "has its most workers";
    else if (!crew.isWorkerAvailable() || !emptyHandedWorkerCanSetOff(crew))
        action.waitingFor = "no free worker";
    else if (!b.buttons->canWorkerGatherHere())
        action.waitingFor = "cannot take a worker";
    // An empty reason is what makes the action clickable, so any new check has to set waitingFor.
    action.clickable = action.waitingFor.empty();
    return action;
}

// A level without a resource panel and a kind that is not listed both read as 0.
int stockAmount(const tLevel& level, int kind) {
    if (!level.resources) return 0;
    for (const auto& entry : level.resources->resources)
        if (entry->resourceType == kind) return entry->amount;
    return 0;
}

// Empty when the stock covers every entry. Needing 5 of an unlisted kind 9 with 2 in stock gives
// "needs 5 kind 9, has 2". Each entry is held against the whole stock, so amounts of one kind
// should be summed beforehand.
std::string shortfall(const tLevel& level, const std::vector<StockAmount>& amounts) {
    std::string text;
    for (const StockAmount& entry : amounts) {
        const int have = stockAmount(level, entry.kind);
        if (have >= entry.amount) continue;
        if (!text.empty()) text += "; ";
        text += "needs " + describeAmounts({entry}) + ", has " + std::to_string(have);
    }
    return text;
}

}  // namespace testsupport
