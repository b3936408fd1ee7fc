// The bells of the tune level as the autoplayer sees them: a bell at rest offers "ring". No goal counts a
// ring and it is no chore, so only the bell ringer (bell_ringer.cpp) chooses one.
#include <string>
#include <utility>
#include <vector>

#include "level/buildings/tBuildingMeloBot.h"
#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "support/autoplayer_actions.h"

namespace testsupport {
namespace {

class BellActions : public ActionSource {
public:
    void collect(const tLevel& level, std::vector<PlayerAction>& out) const override {
        if (!level.buildings || !level.workers) return;
        const tWorkers& crew = *level.workers;
        for (const auto& building : level.buildings->buildings) {
            const auto* bell = dynamic_cast<const tBuildingMeloBot*>(building.get());
            if (!bell || !bell->buttons) continue;
            // At rest, and only while the machine listens: a swinging bell takes no worker.
            const bool shown = bell->state == BUILDINGSTATE_PRODUCING && bell->melodizer() &&
                               bell->melodizer()->waitingForNotes();
            PlayerAction action = switchAction(*bell, crew, "ring bell", shown);
            out.push_back(std::move(action));
        }
    }
};

}  // namespace

std::unique_ptr<ActionSource> makeBellActions() {
    return std::make_unique<BellActions>();
}

}  // namespace testsupport
