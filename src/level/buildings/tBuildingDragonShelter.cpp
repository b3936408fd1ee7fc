/*
 * Draws the shelter in layers whose order matters: the back, then the egg once the state is built,
 * then the front over both.
 */
#include "level/buildings/tBuildingDragonShelter.h"

#include "shell/tImages.h"

namespace {
constexpr int kFrontFrame = 0;
constexpr int kBackFrame = 1;
}  // namespace

void tBuildingDragonShelter::init_specific() {
    tBuilding::init_specific();
    imgEgg = tImages::getImage("dragonEgg");
}

void tBuildingDragonShelter::draw_specific() {
    if (!img) return;
    platform::DrawImage(img, dx, dy, kBackFrame);
    if (state == BUILDINGSTATE_BUILT && imgEgg) platform::DrawImage(imgEgg, dx + 15, dy + 20, 0);
    platform::DrawImage(img, dx, dy, kFrontFrame);
}
