#include "level/buildings/tBuildingLeverBin.h"

#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"

void tBuildingLeverBin::checkForBinaryReadout() {
    tLevel* lv = level();
    if (!lv || !lv->scenery) return;
    for (const auto& object : lv->scenery->foreground)
        if (auto* sum = dynamic_cast<tLeverSum*>(object.get())) br = sum;
}

void tBuildingLeverBin::doEvents() {
    // No door and no tooltip: the lever only takes workers while the display waits for it.
    if (!br) {
        checkForBinaryReadout();
        return;
    }
    if (takesWorkers()) doEvents_buttons();
}

void tBuildingLeverBin::draw_buttons() {
    // Buttons that would take no click are not shown.
    if (takesWorkers()) tBuilding::draw_buttons();
}

void tBuildingLeverBin::draw_specific() {
    platform::DrawImage(img, dx, dy, switched ? LEVERBIN_FRAME_ON : LEVERBIN_FRAME_OFF);
}

int tBuildingLeverBin::production_workerFinished(tWorker* worker) {
    if (!worker) return 0;
    worker->goHome();
    switched = switched ? 0 : 1;
    if (br) br->updateNumber(switched ? number : -number);
    playSound("lever");
    return 0;
}

void tBuildingLeverBin::switchOff() {
    switched = 0;
    state = BUILDINGSTATE_PRODUCING;
}
