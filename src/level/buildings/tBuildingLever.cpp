#include "level/buildings/tBuildingLever.h"

#include "level/buildings/buildingKinds.h"
#include "level/levelScript.h"
#include "level/workers/tWorker.h"
#include "shell/tImages.h"

namespace {
constexpr float kArrowBelowCentre = 18;
}  // namespace

void tBuildingLever::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    leverID = command.digitAfter(kind->key);
}

void tBuildingLever::init_specific() {
    tBuilding::init_specific();
    imgArrow = tImages::getImage("building.lever.arrow");
}

void tBuildingLever::checkArrowRotation() {
    static constexpr int kRotationOfId[] = {0, 90, 180, 270};
    if (leverID >= 1 && leverID <= 4) arrowRotation = kRotationOfId[leverID - 1];
}

void tBuildingLever::draw_specific() {
    checkArrowRotation();
    if (!img) return;
    // Frame 0 is the handle at rest: a thrown lever shows only its base until the door timer resets it.
    if (doorOpen == 0) platform::DrawImage(img, dx, dy, 0);
    platform::DrawImage(img, dx, dy, 1);
    if (!imgArrow) return;
    platform::SetRotation(float(arrowRotation));
    platform::DrawImage(imgArrow, dx, dy + kArrowBelowCentre, 0);
    platform::SetRotation(0);
}

int tBuildingLever::production_workerFinished(tWorker* worker) {
    if (!worker) return 0;
    worker->goHome();
    switched = 1;
    doorOpen = 1;
    doorTimer = 0;
    playSound("lever");
    return 0;
}
