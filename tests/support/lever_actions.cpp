// The levers as the autoplayer sees them. A lever nobody has pulled yet offers "pull" as a chore for a
// spare worker: no goal counts a pull. A conveyor lever that turns a belt round is offered whenever
// nobody is on the way to it, with the belt cells it turns: the planner pulls it when the workers' walks
// over that belt would go quicker the other way round, as often as the work moves.
#include <string>
#include <utility>
#include <vector>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildingConveyerLever.h"
#include "level/buildings/tBuildingLever.h"
#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/tTiles.h"
#include "support/autoplayer_actions.h"

namespace testsupport {
namespace {

// The belt cells a conveyor lever turns round and the way each runs, as the belt drawn beside it shows them.
std::vector<BeltCell> beltRun(const tLevel& level, const tBuildingConveyerLever& lever) {
    std::vector<BeltCell> run;
    if (!level.tiles || lever.cDir == 0) return run;
    for (int x = lever.cx; level.tiles->isConveyerAt(x, lever.cy); x += lever.cDir) {
        BeltCell cell{x, lever.cy, 0};
        for (const tTileRef& tile : level.tiles->tiles)
            if (tile->tileType == TILE_CONVEYER && tile->gridx == x && tile->gridy == lever.cy)
                cell.runs = tile->convDir;
        run.push_back(cell);
    }
    return run;
}

class LeverActions : public ActionSource {
public:
    void collect(const tLevel& level, std::vector<PlayerAction>& out) const override {
        if (!level.buildings || !level.workers) return;
        const tWorkers& crew = *level.workers;
        for (const auto& building : level.buildings->buildings) {
            const tBuilding& b = *building;
            if (b.state != BUILDINGSTATE_PRODUCING || !b.buttons) continue;
            int pulled = 0;
            std::vector<BeltCell> belt;
            if (const auto* lever = dynamic_cast<const tBuildingLever*>(&b))
                pulled = lever->switched;
            else if (const auto* lever = dynamic_cast<const tBuildingConveyerLever*>(&b)) {
                pulled = lever->switched;
                belt = beltRun(level, *lever);
            } else
                continue;
            if (belt.empty() && pulled) continue;
            PlayerAction action = switchAction(b, crew, "pull lever", true);
            action.chore = belt.empty();
            action.turnsBelt = std::move(belt);
            out.push_back(std::move(action));
        }
    }
};

}  // namespace

std::unique_ptr<ActionSource> makeLeverActions() {
    return std::make_unique<LeverActions>();
}

}  // namespace testsupport
