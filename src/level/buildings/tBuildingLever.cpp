/*
 * Turns a worker's arrival into a pull: the worker goes home, `switched` stays raised, and the
 * open door state doubles as the thrown look. The digit from the script sets how far the arrow is
 * turned.
 */
#include "level/buildings/tBuildingLever.h"

#include "level/buildings/buildingKinds.h"
#include "level/levelScript.h"
#include "level/workers/tWorker.h"
#include "shell/tImages.h"

namespace {
constexpr int kRestFrame = 0;
constexpr int kStandFrame = 1;
constexpr float kArrowDrop = 18;
}  // namespace

void tBuildingLever::init_specific() {
    tBuilding::init_specific();
    imgArrow = tImages::getImage("building.lever.arrow");
}

void tBuildingLever::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    leverID = command.digitAfter(kind->key);
}

void tBuildingLever::checkArrowRotation() {
    // Lever 3 gives (3 - 1) * 90 = 180 degrees.
    if (leverID >= 1 && leverID <= 4) arrowRotation = (leverID - 1) * 90;
}

void tBuildingLever::draw_specific() {
    checkArrowRotation();
    if (!doorOpen) platform::DrawImage(img, dx, dy, kRestFrame);
    platform::DrawImage(img, dx, dy, kStandFrame);
    // The rotation would carry over to later drawing, so it is put back to 0 after the arrow.
    platform::SetRotation(float(arrowRotation));
    platform::DrawImage(imgArrow, dx, dy + kArrowDrop, 0);
    platform::SetRotation(0);
}

int tBuildingLever::production_workerFinished(tWorker* worker) {
    if (!worker) return 0;
    worker->goHome();
    switched = 1;
    // Thrown until the door timer lets it back, 1.5 s on.
    doorOpen = 1;
    // Counting from zero gives a second pull the full time again.
    doorTimer = 0;
    playSound("lever");
    return 0;
}
