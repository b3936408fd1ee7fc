// The fish boxes of the pair level as the autoplayer sees them: each closed box whose buttons are shown
// offers "open". It plays from memory, as a player would: every symbol it has seen in an open box is kept
// by the box's cell, and only the box it means to open next is offered as a chore. A known pair goes first,
// then the partner of the box already open, then a box it has not seen yet. It never sends for a second box
// while the first one it sent for is unseen, so no guess is wasted.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "level/buildings/tBuildingFishBox.h"
#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "support/autoplayer_actions.h"

namespace testsupport {
namespace {

struct BoxView {
    const tBuildingFishBox* box = nullptr;
    std::string label;
    int seen = 0;  // the symbol remembered for it; 0 when never seen
    int assigned = 0;
};

class FishBoxActions : public ActionSource {
public:
    void collect(const tLevel& level, std::vector<PlayerAction>& out) const override {
        if (!level.buildings || !level.workers) return;
        if (&level != level_) {
            level_ = &level;
            memory_.clear();
        }
        const tWorkers& crew = *level.workers;
        std::vector<BoxView> boxes;
        for (const auto& building : level.buildings->buildings) {
            const auto* box = dynamic_cast<const tBuildingFishBox*>(building.get());
            if (!box) continue;
            BoxView view{box, "open box (" + std::to_string(box->gridX) + "," + std::to_string(box->gridY) + ")"};
            // What the screen shows of it now.
            if (!box->isClosed() && box->symbolId != FISHBOX_EMPTY) memory_[view.label] = box->symbolId;
            if (auto known = memory_.find(view.label); known != memory_.end()) view.seen = known->second;
            view.assigned = crew.workersAssignedToBuilding(box);
            boxes.push_back(view);
        }
        const BoxView* next = choose(boxes);
        for (const BoxView& view : boxes) {
            const tBuildingFishBox& b = *view.box;
            if (!b.isClosed() || !b.buttons) continue;
            PlayerAction action;
            action.label = view.label;
            action.x = b.buttons->dx;
            action.y = b.buttons->dy;
            action.assigned = view.assigned;
            action.capacity = b.maxGatherers;
            action.unreachable = b.canBeReached != 1;
            action.chore = &view == next;
            if (action.unreachable)
                action.waitingFor = "no way from the chief hut";
            else if (!b.buttons->active(false))
                action.waitingFor = "its buttons are not shown";
            else if (action.assigned >= action.capacity)
                action.waitingFor = "has its most workers";
            else if (!crew.isWorkerAvailable() || crew.crewLimitReached())
                // A worker walking home is turned round only when nearer than the hut: wait for the hut's.
                action.waitingFor = "no free worker at the hut";
            else if (!b.buttons->canWorkerGatherHere())
                action.waitingFor = "cannot take an opener";
            action.clickable = action.waitingFor.empty();
            out.push_back(std::move(action));
        }
    }

private:
    // The closed box to open next; null to wait.
    static const BoxView* choose(const std::vector<BoxView>& boxes) {
        std::vector<const BoxView*> turned;  // open, or a worker on the way
        for (const BoxView& view : boxes)
            if (view.box->isOpen() || (view.box->isClosed() && view.assigned > 0)) turned.push_back(&view);
        auto closedFree = [](const BoxView& v) { return v.box->isClosed() && v.assigned == 0; };
        auto partnerOf = [&](const BoxView& of) -> const BoxView* {
            for (const BoxView& v : boxes)
                if (&v != &of && closedFree(v) && v.seen != 0 && v.seen == of.seen) return &v;
            return nullptr;
        };
        auto unseen = [&]() -> const BoxView* {
            for (const BoxView& v : boxes)
                if (closedFree(v) && v.seen == 0) return &v;
            for (const BoxView& v : boxes)
                if (closedFree(v)) return &v;
            return nullptr;
        };
        if (turned.size() >= 2) return nullptr;
        if (turned.size() == 1) {
            const BoxView& first = *turned[0];
            if (first.seen == 0) return nullptr;  // wait to see what it holds
            if (const BoxView* partner = partnerOf(first)) return partner;
            return unseen();
        }
        for (const BoxView& v : boxes)
            if (closedFree(v) && v.seen != 0 && partnerOf(v)) return &v;
        return unseen();
    }

    mutable const tLevel* level_ = nullptr;
    mutable std::map<std::string, int> memory_;  // box label → symbol seen
};

}  // namespace

std::unique_ptr<ActionSource> makeFishBoxActions() {
    return std::make_unique<FishBoxActions>();
}

}  // namespace testsupport
