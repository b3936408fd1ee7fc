// The levers as the autoplayer sees them: a lever or conveyor lever nobody has pulled yet offers "pull".
// No goal counts a pull, so a pull is a chore for a spare worker; once pulled it is
// left alone (a second pull of a conveyor lever would only turn its run back).
#include <string>
#include <utility>
#include <vector>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildingConveyerLever.h"
#include "level/buildings/tBuildingLever.h"
#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "support/autoplayer_actions.h"

namespace testsupport {
namespace {

// Whether the lever was pulled in this level; null for a building that is no lever.
const int* pulledFlag(const tBuilding& b) {
    if (const auto* lever = dynamic_cast<const tBuildingLever*>(&b)) return &lever->switched;
    if (const auto* lever = dynamic_cast<const tBuildingConveyerLever*>(&b)) return &lever->switched;
    return nullptr;
}

class LeverActions : public ActionSource {
public:
    void collect(const tLevel& level, std::vector<PlayerAction>& out) const override {
        if (!level.buildings || !level.workers) return;
        const tWorkers& crew = *level.workers;
        for (const auto& building : level.buildings->buildings) {
            const tBuilding& b = *building;
            const int* pulled = pulledFlag(b);
            if (!pulled || *pulled || b.state != BUILDINGSTATE_PRODUCING || !b.buttons) continue;
            PlayerAction action = switchAction(b, crew, "pull lever", true);
            action.chore = true;
            out.push_back(std::move(action));
        }
    }
};

}  // namespace

std::unique_ptr<ActionSource> makeLeverActions() {
    return std::make_unique<LeverActions>();
}

}  // namespace testsupport
