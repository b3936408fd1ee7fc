#include "level/buildings/tBuildingGate.h"

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuildingPowerReceptical.h"
#include "level/levelScript.h"
#include "shell/globals.h"

namespace {
// The opening in the frame the door slides up through, round the gate's centre.
constexpr float kOpeningHalfWidth = 15;
constexpr float kOpeningTop = 32;
constexpr float kOpeningHeight = 65;
constexpr float kDoorRise = 70;
}  // namespace

void tBuildingGate::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    gateID = command.digitAfter(kind->key);
    // The power line is looked up by the character after the prefix, whatever it is.
    if (const char id = command.charAfter(kind->key))
        tBuildingPowerReceptical::joinTo(*this, script, std::string("GatePower_") + id);
}

void tBuildingGate::doEvents_other() {
    if (open) return;
    doorTime += 1000 * g.gameDelta;
    if (doorTime >= maxDoorTime) {
        doorTime = maxDoorTime;
        open = 1;
    }
}

void tBuildingGate::draw_specific() {
    if (!open) {
        const float p = maxDoorTime > 0 ? doorTime / maxDoorTime : 1;
        platform::SetViewport(int(dx - kOpeningHalfWidth), int(dy - kOpeningTop), int(2 * kOpeningHalfWidth),
                              int(kOpeningHeight - kOpeningHeight * p));
        platform::DrawImage(img, dx, dy - kDoorRise * p, kDoorFrame);
        platform::SetViewport(0, 0, g.virtualWidth, g.virtualHeight);
    }
    platform::DrawImage(img, dx, dy, state == BUILDINGSTATE_REBUILDING ? 0 : 1);
}
