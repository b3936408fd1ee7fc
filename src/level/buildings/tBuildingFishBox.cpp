/*
 * Lets a worker open a closed box while the scenery's pair machine waits. doEvents first searches
 * for that machine; after that takesWorkers decides both whether the buttons run and whether they
 * are drawn. A finished worker moves the state from producing to rebuilding, and the drawing
 * follows from the state and the symbol.
 */
#include "level/buildings/tBuildingFishBox.h"

#include "level/buildings/tBuildings.h"
#include "level/scenery/tPairMachineState.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"

namespace {
constexpr int kClosedFrame = 0;
constexpr int kOpenFrame = 1;
// Frames 2 to 7: symbols 1 to 6.
constexpr int kFirstSymbolFrame = 1;
}  // namespace

void tBuildingFishBox::leaveEmpty() {
    symbolId = FISHBOX_EMPTY;
    state = BUILDINGSTATE_BUILT;
}

void tBuildingFishBox::checkForPairMachine() {
    if (!pairMachine.expired()) return;
    tLevel* lv = level();
    if (!lv || !lv->scenery) return;
    // The list only grows while the level plays: what was looked at once is not looked at again.
    const auto& background = lv->scenery->background;
    // A list shorter than the count is not the one searched before, so the search starts over.
    if (searchedScenery_ > background.size()) searchedScenery_ = 0;
    for (; searchedScenery_ < background.size(); ++searchedScenery_) {
        const tSceneryObjectRef& object = background[searchedScenery_];
        // The pointer made here shares ownership with the scenery object, so the weak reference
        // expires when that object goes. The loop runs on after a hit, and a later machine
        // replaces an earlier one.
        if (auto* machine = dynamic_cast<tPairMachineState*>(object.get()))
            pairMachine = std::shared_ptr<tPairMachineState>(object, machine);
    }
}

bool tBuildingFishBox::takesWorkers() const {
    const auto machine = pairMachine.lock();
    return machine && machine->state == PAIRMACHINE_WAITING && isClosed();
}

void tBuildingFishBox::doEvents() {
    if (pairMachine.expired()) {
        checkForPairMachine();
        return;
    }
    if (takesWorkers() && buttons) buttons->doEvents();
}

void tBuildingFishBox::draw_buttons() {
    if (takesWorkers() && buttons) buttons->draw();
}

void tBuildingFishBox::draw_specific() {
    if (!img) return;
    if (isClosed()) {
        platform::DrawImage(img, dx, dy, kClosedFrame);
        return;
    }
    platform::DrawImage(img, dx, dy, kOpenFrame);
    if (symbolId != FISHBOX_EMPTY) platform::DrawImage(img, dx, dy, kFirstSymbolFrame + symbolId);
}

int tBuildingFishBox::production_workerFinished(tWorker* worker) {
    if (!worker) return 0;
    worker->goHome();
    if (!isClosed()) return 0;
    state = BUILDINGSTATE_REBUILDING;
    playSound("lever");
    return 0;
}
