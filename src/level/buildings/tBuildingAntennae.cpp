/*
 * Raises a dish out of the ground: its offset starts at the image's full height and shrinks in the
 * built state's drawing until the producing state shows it in place.
 */
#include "level/buildings/tBuildingAntennae.h"

#include "level/buildings/buildingKinds.h"
#include "level/levelScript.h"
#include "shell/globals.h"

void tBuildingAntennae::init_specific() {
    tBuilding::init_specific();
    // Without an image the offset is 0, so the first rising step already finishes.
    yOffset = img ? float(platform::ImageHeight(img)) : 0;
}

void tBuildingAntennae::init_final() {
    // Needs the offset still at full height: for 100 px this gives dy + 50, the standing image's
    // lower edge if its handle is central.
    bottomLine = dy + yOffset / 2;
}

void tBuildingAntennae::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    id = command.digitAfter(kind->key);
}

void tBuildingAntennae::doEvents() {
    doEvents_state();
    doEvents_door();
}

void tBuildingAntennae::doEvents_other() {
    yOffset -= kRiseSpeed * g.gameDelta;
    if (yOffset > 0) return;
    yOffset = 0;
    state = BUILDINGSTATE_PRODUCING;
    emitFinishedParticles();
    playFinishedSound();
}

void tBuildingAntennae::draw_specific() {
    if (!img) return;
    switch (state) {
        case BUILDINGSTATE_BUILT:
            // Cuts off whatever is still below the ground line; the full viewport must return
            // afterwards, or later drawing would be clipped too.
            platform::SetViewport(0, 0, int(g.virtualWidth), int(bottomLine));
            platform::DrawImage(img, dx, dy + yOffset, 0);
            platform::SetViewport(0, 0, int(g.virtualWidth), int(g.virtualHeight));
            break;
        case BUILDINGSTATE_PRODUCING:
            platform::DrawImage(img, dx, dy, 0);
            break;
        default:
            break;  // still in the ground
    }
}
