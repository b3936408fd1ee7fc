/*
 * Turns clicks over a collectable into orders for the level's workers. Each frame doEvents counts
 * the workers assigned to the item and then runs either the button that sends one or the one that
 * calls them back; draw uses the same count to pick its pictures. Both ask shown first, so nothing
 * reacts or appears while the item is out of reach or the level is not being played.
 */
#include "level/collectables/tCollectableButtons.h"

#include "level/collectables/tCollectable.h"
#include "level/collectables/tCollectables.h"
#include "level/levelStates.h"
#include "level/tLevel.h"
#include "level/workerButtons.h"
#include "level/workers/tWorkers.h"
#include "shell/bl.h"
#include "shell/globals.h"

namespace {
tWorkers* crewOf(const tCollectable* item) {
    tLevel* level = item ? item->level() : nullptr;
    return level ? level->workers.get() : nullptr;
}
tResources* stockOf(const tCollectable* item) {
    tLevel* level = item ? item->level() : nullptr;
    return level ? level->resources.get() : nullptr;
}
}  // namespace

std::shared_ptr<tCollectableButtons> tCollectableButtons::init(tCollectable* collectable, float x, float y) {
    auto buttons = std::make_shared<tCollectableButtons>();
    buttons->parent = collectable;
    buttons->dx = x;
    // An item near the top would push its button too high: a y of 40 becomes 90.
    buttons->dy = y < kTopmostY ? kTopmostY : y;
    buttons->visible = 1;
    return buttons;
}

bool tCollectableButtons::shown() const {
    if (!parent || parent->state == COLLECTABLE_COLLECTED || visible != 1 || parent->canBeReached == 0)
        return false;
    tLevel* level = parent->level();
    return level && level->levelState == LEVELSTATE_PLAYING;
}

void tCollectableButtons::doEvents() {
    // While the application is not running the count is not renewed, and draw goes on with the
    // last one.
    if (!shown() || g.appState != APP_RUNNING) return;
    tWorkers* crew = crewOf(parent);
    // Counted before the click is handled, so a worker sent now changes the button on the next
    // run.
    workersAssigned = crew ? crew->workersAssignedToCollectable(parent) : 0;
    if (workersAssigned > 0)
        doRemoveButtons();
    else
        doMainButton();
}

void tCollectableButtons::doMainButton() {
    const bool over = workerButtons::pointerWithin(dx, dy, workerButtons::kMainRadius);
    tResources* stock = stockOf(parent);
    // Hovering is reported before the search for a free worker, so the stock learns of the item
    // even when nobody can be sent.
    if (over && stock && parent->state == COLLECTABLE_PRESENT) stock->selectedCollectable = parent;
    tWorkers* crew = crewOf(parent);
    if (!crew || !crew->isWorkerAvailable()) return;
    if (over && g.mouseHit == 1) {
        crew->sendWorkerToCollectable(parent, WORKERSTATE_COLLECTING);
        // The click is used up only when an order was given; with no free worker it stays for
        // other code.
        g.mouseHit = 0;
    }
}

void tCollectableButtons::doRemoveButtons() {
    if (!workerButtons::overRemoveButtons(dx, dy, sbx, sby)) return;
    tResources* stock = stockOf(parent);
    if (stock && parent->parent) stock->setupTempDialog(g.mouseX, g.mouseY, parent->parent->subWorkerText);
    // The click is left standing for whatever else lies under the pointer.
    if (g.mouseHit == 1)
        if (tWorkers* crew = crewOf(parent)) crew->sendHomeFromCollectable(parent, 1);
}

void tCollectableButtons::draw() {
    if (!shown()) return;
    platform::SetAlpha(1);
    if (workersAssigned > 0) {
        workerButtons::drawRemoveButtons(dx, dy, sbx, sby);
        platform::SetAlpha(0.5f);
        // Faded, as doRemoveButtons sends nobody: one fetcher is enough.
        platform::DrawImage(g.imgAddButton, dx, dy + sby, 0);
    } else if (parent->state == COLLECTABLE_PRESENT) {
        tWorkers* crew = crewOf(parent);
        // The same test makes doMainButton return early, so a faded button is one that ignores
        // clicks.
        if (!crew || !crew->isWorkerAvailable()) platform::SetAlpha(0.5f);
        platform::DrawImage(g.imgConstructButton, dx, dy + sby, 0);
    }
    bl::resetTransform();
}
