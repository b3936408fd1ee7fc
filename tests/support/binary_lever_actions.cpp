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
            const bool shown = lever->br && lever->br->leversTakeWorkers();
            out.push_back(switchAction(*lever, crew, kBinaryLeverLabel, shown));
        }
    }
};

}  // namespace

std::unique_ptr<ActionSource> makeBinaryLeverActions() {
    return std::make_unique<BinaryLeverActions>();
}

}  // namespace testsupport
