/*
 * Toggles the lamp every 700 ms while the building is worked, and lays the lamp frame over the
 * usual picture when it is lit.
 */
#include "level/buildings/tBuildingHelmeteers.h"

#include "shell/globals.h"

namespace {
constexpr float kBlinkMs = 700;
constexpr int kLampFrame = 5;
}  // namespace

void tBuildingHelmeteers::draw_specific() {
    tBuilding::draw_specific();
    if (img && state == BUILDINGSTATE_PRODUCING && lightOn == 1) platform::DrawImage(img, dx, dy, kLampFrame);
}

void tBuildingHelmeteers::doEvents_doProduction() {
    if (!isWorked()) {
        // The lamp goes dark at once, though lightTimer keeps its count.
        lightOn = 0;
        return;
    }
    lightTimer += 1000 * g.gameDelta;
    if (lightTimer < kBlinkMs) return;
    lightOn = lightOn ? 0 : 1;
    lightTimer = 0;
}
