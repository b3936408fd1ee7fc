/*
 * Draws the umbrella's two layers back to front, the rear one only in the built state.
 */
#include "level/buildings/tBuildingUmbrella.h"

namespace {
constexpr int kFrontFrame = 0;
constexpr int kBuiltFrame = 1;
}  // namespace

void tBuildingUmbrella::draw_specific() {
    if (!img) return;
    if (state == BUILDINGSTATE_BUILT) platform::DrawImage(img, dx, dy, kBuiltFrame);
    platform::DrawImage(img, dx, dy, kFrontFrame);
}
