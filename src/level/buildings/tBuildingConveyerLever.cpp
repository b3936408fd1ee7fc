/*
 * Links a lever to a conveyor run beside it and reverses that run on each finished pull. Set-up
 * looks for the run and keeps its first cell and its direction; production_workerFinished then
 * flips the lever, has switchConveyer walk the run and reports the pull to the parent.
 */
#include "level/buildings/tBuildingConveyerLever.h"

#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "level/world/tTiles.h"
#include "shell/tImages.h"

namespace {
constexpr int kArrowThrown = 270;
constexpr int kArrowAtRest = 90;

tTiles* tilesOf(const tBuilding& building) {
    tLevel* lv = building.level();
    return lv ? lv->tiles.get() : nullptr;
}
}  // namespace

void tBuildingConveyerLever::init_specific() {
    tBuilding::init_specific();
    imgArrow = tImages::getImage("building.lever.arrow");
    arrowRotation = kArrowAtRest;
    findConveyer();
}

void tBuildingConveyerLever::findConveyer() {
    cDir = 0;
    const tTiles* tiles = tilesOf(*this);
    if (!tiles) return;
    if (tiles->isConveyerAt(gridX - 1, gridY + 1)) {
        cx = gridX - 1;
        cy = gridY + 1;
        cDir = -1;
    }
    // Tested second and without an else, so a run on the right overwrites one found on the left.
    if (tiles->isConveyerAt(gridX + 1, gridY + 1)) {
        cx = gridX + 1;
        cy = gridY + 1;
        cDir = 1;
    }
}

void tBuildingConveyerLever::switchConveyer() {
    tTiles* tiles = tilesOf(*this);
    // Without a run there is nothing to walk; a step of 0 would stand on one cell for ever.
    if (!tiles || cDir == 0) return;
    // With conveyors in columns 6 to 8, cx 6 and cDir 1, this reverses 6, 7 and 8 and stops at 9.
    for (int x = cx; tiles->isConveyerAt(x, cy); x += cDir) tiles->reverseConveyerAt(x, cy);
}

int tBuildingConveyerLever::production_workerFinished(tWorker* worker) {
    if (!worker) return 0;
    worker->goHome();
    switched = switched ? 0 : 1;
    arrowRotation = switched ? kArrowThrown : kArrowAtRest;
    doorOpen = 1;
    doorTimer = 0;
    switchConveyer();
    state = BUILDINGSTATE_PRODUCING;
    if (parent) parent->conveyorLeverSwitched();
    return 0;
}

void tBuildingConveyerLever::draw_specific() {
    // The mirrored picture is drawn every time, the plain one only while the door is shut.
    if (!doorOpen) platform::DrawImage(img, dx, dy, 0);
    platform::SetScale(-1, 1);
    platform::DrawImage(img, dx, dy, 0);
    platform::SetScale(1, 1);
    platform::SetRotation(float(arrowRotation));
    platform::DrawImage(imgArrow, dx + 1, dy + 17, 0);
    platform::SetRotation(0);
}
