#include "level/buildings/tBuildingControlPanel.h"

#include <algorithm>

#include "level/scenery/tBreakerBoard.h"
#include "level/workers/tWorker.h"

void tBuildingControlPanel::draw_specific() {
    // A panel past the fifth (a faulty script) shows the last row's look rather than a frame that is not there.
    if (img) platform::DrawImage(img, dx, dy, std::clamp(id - 1, 0, kRows - 1));
}

int tBuildingControlPanel::production_workerFinished(tWorker* worker) {
    if (worker) worker->goHome();
    if (breaker) breaker->switchBreaker(id);
    playSound("consoleSwitch");
    return 0;
}
