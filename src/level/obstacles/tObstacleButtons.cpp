/*
 * Runs and draws the worker controls of one obstacle, and both halves do nothing unless shown()
 * holds. Each event pass asks the crew how many workers are assigned, and that count picks the
 * controls: clear at zero, add and remove above it. Drawing reuses the stored count, so events
 * should run before drawing in a frame. Clicks arrive through the shared g.mouseHit, which the
 * clear and add handlers reset once they take one.
 */
#include "level/obstacles/tObstacleButtons.h"

#include "level/levelStates.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacleResource.h"
#include "level/obstacles/tObstacles.h"
#include "level/tLevel.h"
#include "level/workerButtons.h"
#include "level/workers/tWorkers.h"
#include "shell/bl.h"
#include "shell/globals.h"

using workerButtons::kMainRadius;
using workerButtons::pointerWithin;

namespace {
tWorkers* crewOf(const tObstacle* obstacle) {
    // A null obstacle, or one without a level, yields null here, so callers test the result
    // instead of the whole chain.
    tLevel* level = obstacle ? obstacle->level() : nullptr;
    return level ? level->workers.get() : nullptr;
}
tResources* stockOf(const tObstacle* obstacle) {
    tLevel* level = obstacle ? obstacle->level() : nullptr;
    return level ? level->resources.get() : nullptr;
}
bool workerFree(const tObstacle* obstacle) {
    tWorkers* crew = crewOf(obstacle);
    return crew && crew->isWorkerAvailable();
}
}  // namespace

std::shared_ptr<tObstacleButtons> tObstacleButtons::init(tObstacle* obstacle, float x, float y) {
    auto buttons = std::make_shared<tObstacleButtons>();
    buttons->parent = obstacle;
    buttons->dx = x;
    buttons->dy = y;
    buttons->visible = 1;
    return buttons;
}

bool tObstacleButtons::shown() const {
    if (!parent || visible != 1 || parent->canBeReached == 0 || parent->state != OBSTACLE_PRESENT) return false;
    tLevel* level = parent->level();
    return level && level->levelState == LEVELSTATE_PLAYING;
}

void tObstacleButtons::doEvents() {
    if (!shown()) return;
    tWorkers* crew = crewOf(parent);
    // Taken before the buttons run, so a worker sent by this frame's click is counted from the
    // next pass on.
    workersAssigned = crew ? crew->workersAssignedToObstacle(parent) : 0;
    if (workersAssigned > 0) {
        doEvents_addButton();
        // Runs after the add button, which zeroes g.mouseHit when it takes a click, so one click
        // cannot both add and remove.
        doEvents_subButton();
    } else {
        doEvents_clearButton();
    }
}

void tObstacleButtons::doEvents_clearButton() {
    const bool over = pointerWithin(dx, dy, kMainRadius);
    tResources* stock = stockOf(parent);
    // Set before the availability checks, so hovering selects the obstacle even when the tools or
    // a free worker are lacking.
    if (over && stock) stock->selectedObstacle = parent;
    if (!parent->clearingResources->areResourcesAvailable() || !workerFree(parent)) return;
    if (!over || g.mouseHit != 1) return;
    g.mouseHit = 0;
    // The tools are paid only when a clearer really set off.
    if (crewOf(parent)->sendWorkerToObstacle(parent, WORKERSTATE_CLEARING))
        parent->clearingResources->depleteResources();
}

void tObstacleButtons::doEvents_addButton() {
    const bool over = pointerWithin(dx, dy, kMainRadius);
    tResources* stock = stockOf(parent);
    // The hint comes before the limit check, so it also appears when the crew is full: with
    // maxClearers 5 and 5 assigned, hovering still explains the button but a click sends nobody.
    if (over && stock && parent->parent) stock->setupTempDialog(g.mouseX, g.mouseY, parent->parent->addWorkerText);
    if (!workerFree(parent) || workersAssigned >= parent->maxClearers) return;
    if (!over || g.mouseHit != 1) return;
    crewOf(parent)->sendWorkerToObstacle(parent, WORKERSTATE_CLEARING);
    g.mouseHit = 0;
}

void tObstacleButtons::doEvents_subButton() {
    if (!workerButtons::overRemoveButtons(dx, dy, sbx, sby)) return;
    tWorkers* crew = crewOf(parent);
    // The click is left standing for whatever else lies under the pointer.
    if (g.mouseHit == 1 && crew) crew->sendHomeFromObstacle(parent, 1);
    tResources* stock = stockOf(parent);
    if (stock && parent->parent) stock->setupTempDialog(g.mouseX, g.mouseY, parent->parent->subWorkerText);
}

void tObstacleButtons::draw() {
    if (!shown()) return;
    platform::SetAlpha(1);
    if (workersAssigned > 0) {
        draw_addButton();
        draw_subButton();
        bl::drawWorkerAllocation(dx - 22, dy - 27, workersAssigned, parent->maxClearers);
    } else {
        draw_buildButton();
    }
    bl::resetTransform();
    // No bar until work has begun; the second test also keeps the division from zero. With
    // workDone 30 and workToDo 120 the bar gets 25.
    if (parent->workDone > 0 && parent->workToDo > 0)
        bl::drawProgressBar(dx, dy + 23, 100 * parent->workDone / float(parent->workToDo));
}

void tObstacleButtons::draw_buildButton() {
    // The same two conditions that doEvents_clearButton() demands, so the button is dimmed exactly
    // when a click on it would be ignored.
    if (!parent->clearingResources->areResourcesAvailable() || !workerFree(parent)) platform::SetAlpha(0.5f);
    platform::DrawImage(g.imgClearButton, dx, dy, 0);
}

void tObstacleButtons::draw_addButton() {
    const bool full = workersAssigned >= parent->maxClearers || !workerFree(parent);
    platform::SetAlpha(full ? 0.5f : 1.0f);
    platform::DrawImage(g.imgAddButton, dx, dy, 0);
    platform::SetAlpha(1);
}

void tObstacleButtons::draw_subButton() {
    platform::SetAlpha(workersAssigned > 0 ? 1.0f : 0.5f);
    workerButtons::drawRemoveButtons(dx, dy, sbx, sby);
}
