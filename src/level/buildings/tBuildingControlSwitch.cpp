/*
 * Handles a finished pull: the worker is sent home, the lever counts as thrown from then on, and
 * the breaker board is activated if it is known.
 */
#include "level/buildings/tBuildingControlSwitch.h"

#include "level/scenery/tBreakerBoard.h"
#include "level/workers/tWorker.h"

void tBuildingControlSwitch::draw_specific() {
    if (!img) return;
    if (switched) platform::SetScale(-1, 1);
    platform::DrawImage(img, dx, dy, 0);
    if (switched) platform::SetScale(1, 1);
}

int tBuildingControlSwitch::production_workerFinished(tWorker* worker) {
    if (worker) worker->goHome();
    switched = 1;
    if (breaker) breaker->activate();
    playSound("lever");
    return 0;
}
