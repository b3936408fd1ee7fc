/*
 * Swings a bell and passes worker rings to the machine found among the background objects. The
 * state carries the cycle: in PRODUCING the bell rests and looks for its machine, activate() moves
 * it to BUILT, and the end of the swing returns it to PRODUCING.
 */
#include "level/buildings/tBuildingMeloBot.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "level/buildings/buildingKinds.h"
#include "level/levelScript.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "shell/globals.h"

void tBuildingMeloBot::init_final() {
    if (buttons) buttons->shiftBy(40);
}

void tBuildingMeloBot::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
    note = char(std::toupper(static_cast<unsigned char>(command.charAfter(kind->key))));
}

// The lock ends on return, so the pointer is good only while something else keeps the object
// alive. Fetch it afresh for each use instead of storing it.
tBellListener* tBuildingMeloBot::melodizer() const {
    return dynamic_cast<tBellListener*>(melodizerObject.lock().get());
}

bool tBuildingMeloBot::takesWorkers() const {
    const tBellListener* machine = melodizer();
    return machine && machine->waitingForNotes();
}

void tBuildingMeloBot::doEvents_buttons() {
    if (takesWorkers()) tBuilding::doEvents_buttons();
}

void tBuildingMeloBot::draw_buttons() {
    if (takesWorkers()) tBuilding::draw_buttons();
}

// If the machine is destroyed the weak pointer expires, and the search starts again.
void tBuildingMeloBot::doEvents_doProduction() {
    if (melodizer()) return;
    tLevel* lv = level();
    if (!lv || !lv->scenery) return;
    // The last one of the list is the one kept.
    for (const auto& object : lv->scenery->background)
        if (dynamic_cast<tBellListener*>(object.get())) melodizerObject = object;
}

int tBuildingMeloBot::production_workerFinished(tWorker* worker) {
    if (!worker) return 0;
    worker->goHome();
    if (tBellListener* machine = melodizer()) machine->updateNote(note);
    activate();
    return 0;
}

// swingTime is not reset, so a ring during a swing sounds again while the swing runs on.
void tBuildingMeloBot::activate() {
    state = BUILDINGSTATE_BUILT;
    playSound(std::string("bell.") + note);
}

void tBuildingMeloBot::doEvents_other() {
    swingTime += 1000 * g.gameDelta;
    // With the default values the bell is at 60 degrees after 250 ms, at 0 after 500 and at -60
    // after 750.
    swingAngle = float(std::sin(swingTime / swingTimeMax * 2 * std::numbers::pi)) * bellMaxAngle;
    if (swingTime < swingTimeMax) return;
    state = BUILDINGSTATE_PRODUCING;
    swingAngle = 0;
    swingTime = 0;
}

void tBuildingMeloBot::draw_specific() {
    if (!img) return;
    platform::SetRotation(swingAngle);
    platform::DrawImage(img, dx, dy, kBellFrame);
    platform::SetRotation(0);
    platform::DrawImage(img, dx, dy, kStandFrame);
}
