/*
 * Links a receptacle to the building it powers and switches that building on when the receptacle
 * is finished. joinTo() places the receptacle, stores the link and hangs the cable;
 * rebuilding_otherTasks() later follows the link. A running angle drives the glow drawn over the
 * crystal.
 */
#include "level/buildings/tBuildingPowerReceptical.h"

#include <cmath>

#include "level/buildings/tBuildings.h"
#include "level/levelScript.h"
#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryPowerCable.h"
#include "level/tLevel.h"
#include "shell/globals.h"

namespace {
constexpr const char* kReceptacleKey = "GatePower_";
constexpr float kGlowDegreesPerSecond = 360;
constexpr float kRadians = 3.14159265358979f / 180.0f;
constexpr int kEmptyFrame = 0;
constexpr int kCrystalFrame = 1;
constexpr int kGlowFrame = 2;
}  // namespace

tBuildingPowerReceptical* tBuildingPowerReceptical::joinTo(tBuilding& powered, const tScript& script,
                                                           const std::string& powerLine) {
    const tScriptCommand* line = script.last(powerLine);
    // `powered` must have its parent set before this call, since the receptacle is added through
    // it.
    if (!line || !powered.parent) return nullptr;
    auto receptacle = std::dynamic_pointer_cast<tBuildingPowerReceptical>(
        powered.parent->addBuilding(kReceptacleKey, line->x, line->y));
    if (!receptacle) return nullptr;
    // A plain pointer that does not keep the building alive, so the building must exist for as
    // long as the receptacle may use it.
    receptacle->activatedBuilding = &powered;
    tLevel* lv = powered.level();
    if (lv && lv->scenery) {
        float endX = 0, endY = 0;
        powered.powerCableEnd(endX, endY);
        // The cable starts half an image height below the receptacle's centre, at its lower edge.
        auto cable =
            tSceneryPowerCable::init2(receptacle->dx, receptacle->dy + receptacle->halfImageHeight(), endX, endY);
        cable->receptacle = receptacle;
        lv->scenery->addBackground(cable);
    }
    return receptacle.get();
}

void tBuildingPowerReceptical::rebuilding_otherTasks() {
    // Returning here also skips the sounds and particles, so they accompany a real switch-on only.
    if (!activatedBuilding || activatedBuilding->state != BUILDINGSTATE_REBUILDING) return;
    activatedBuilding->state = BUILDINGSTATE_BUILT;
    playSound("powerup");
    emitFinishedParticles();
    playFinishedSound();
}

void tBuildingPowerReceptical::doEvents_other() {
    crystalTime += kGlowDegreesPerSecond * g.gameDelta;
    if (crystalTime > 360) crystalTime -= 360;
    // The absolute value gives two pulses a turn: 90 and 270 degrees yield 1, 180 yields 0. At 360
    // degrees a second the glow peaks twice a second.
    crystalGlow = std::fabs(std::sin(crystalTime * kRadians));
}

void tBuildingPowerReceptical::draw_specific() {
    if (state == BUILDINGSTATE_REBUILDING) {
        platform::DrawImage(img, dx, dy, kEmptyFrame);
        return;
    }
    platform::DrawImage(img, dx, dy, kCrystalFrame);
    // The alpha would apply to later drawing too, so it returns to 1 after the glow.
    platform::SetAlpha(crystalGlow);
    platform::DrawImage(img, dx, dy, kGlowFrame);
    platform::SetAlpha(1);
}
