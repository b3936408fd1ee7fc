// The obstacles' worker buttons as the autoplayer sees them: a standing obstacle offers "clear"; clearing
// may open a way to what lies behind it, and its yield comes home once.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "level/levelStates.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacleButtons.h"
#include "level/obstacles/tObstacleResource.h"
#include "level/obstacles/tObstacles.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/tTiles.h"
#include "support/autoplayer_actions.h"

namespace testsupport {
namespace {

// Whether workers could walk the cell once nothing stands on it: a platform or conveyor under it, or a
// ladder in it.
bool walkableUnder(const tTiles& tiles, int x, int y) {
    // The tile is looked for one row lower because a worker stands in the cell above its platform:
    // an obstacle at (7, 5) needs a tile at (7, 6). A ladder counts in the obstacle's own cell.
    return tiles.isTileAt(x, y + 1) || tiles.getLadderat(x, y) != nullptr;
}

// Keeps no state: each call to collect reads the obstacles afresh and appends to `out`.
class ObstacleActions : public ActionSource {
public:
    void collect(const tLevel& level, std::vector<PlayerAction>& out) const override {
        if (!level.obstacles || !level.workers) return;
        const tWorkers& crew = *level.workers;
        for (const auto& obstacle : level.obstacles->obstacles) {
            const tObstacle& o = *obstacle;
            // The buttons and the kind are used unchecked further down, so an obstacle lacking
            // either is skipped here.
            if (o.state != OBSTACLE_PRESENT || !o.obstacleButtons || !o.kind) continue;
            PlayerAction action;
            // The label leaves out the first nine characters of the key, so a key must be at least
            // that long.
            action.label = std::string("clear ") + (o.kind->key + 9) + " (" + std::to_string(o.gridx) + "," +
                           std::to_string(o.gridy) + ")";
            action.x = o.obstacleButtons->dx;
            action.y = o.obstacleButtons->dy;
            action.cellX = o.gridx;
            action.cellY = o.gridy;
            action.assigned = crew.workersAssignedToObstacle(&o);
            action.capacity = o.maxClearers;
            // Only the value 1 counts as reachable.
            action.unreachable = o.canBeReached != 1;
            // An obstacle that does not obstruct, or has nothing to walk on under it, opens no
            // cell.
            if (o.obstructs == 1 && level.tiles && walkableUnder(*level.tiles, o.gridx, o.gridy))
                action.opensCells = {{o.gridx, o.gridy}};
            // Resources with an amount of 0 are left out, so `pays` lists real costs only;
            // shortfall reads the same list below.
            for (const auto& entry : o.clearingResources->resources)
                if (entry->amount > 0) action.pays.push_back({entry->resourceType, entry->amount});
            if (o.resourceGiven) action.yields = {{o.resourceGiven->resourceType, o.resourceGiven->amount}};
            action.goal = goalCounting(kFirstObstacleGoal, kLastObstacleGoal, o.obstacleType);
            // The time one worker would need for what is left, never below zero: with 100 to do
            // and 40 done, 60 is divided by the work of a second.
            action.workSeconds = std::max(float(o.workToDo) - o.workDone, 0.0f) / kWorkPerWorkerSecond;
            // The first reason that holds is the one given, so the order matters. The cost is
            // looked at last, and only while nobody is assigned: a shortage does not hold back
            // further workers.
            if (action.unreachable)
                action.waitingFor = "no way from the chief hut";
            else if (level.levelState != LEVELSTATE_PLAYING)
                action.waitingFor = "its buttons are not shown";
            else if (action.assigned >= action.capacity)
                action.waitingFor = "has its most workers";
            else if (!crew.isWorkerAvailable())
                action.waitingFor = "no free worker";
            else if (!emptyHandedWorkerCanSetOff(crew, o.gridx, o.gridy))
                action.waitingFor = whyNobodySetsOff(crew);
            else if (action.assigned == 0 && !o.clearingResources->areResourcesAvailable())
                action.waitingFor = shortfall(level, action.pays);
            // An obstacle that has to wait is still offered, with its reason; it is clickable
            // exactly when no reason was found.
            action.clickable = action.waitingFor.empty();
            out.push_back(std::move(action));
        }
    }
};

}  // namespace

std::unique_ptr<ActionSource> makeObstacleActions() {
    return std::make_unique<ObstacleActions>();
}

}  // namespace testsupport
