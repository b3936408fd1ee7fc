/*
 * Moves one cloud sideways and recycles it instead of making a new one. pickLook sets both picture
 * and speed, at creation and at each re-entry, while dy stays as init chose it.
 */
#include "level/scenery/tSceneryCloud.h"

#include <string>

#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr int kCloudLooks = 3;
constexpr int kOffScreenMargin = 300;
constexpr double kSlowest = 30;
constexpr double kFastest = 50;
}  // namespace

std::shared_ptr<tSceneryCloud> tSceneryCloud::init(tSceneryCloudCollection* collection, float minHeight) {
    auto cloud = std::make_shared<tSceneryCloud>();
    cloud->parent = collection;
    cloud->minHeight = minHeight;
    cloud->pickLook();
    cloud->dx = float(platform::Rand(-kOffScreenMargin, g.virtualWidth + kOffScreenMargin));
    cloud->dy = float(platform::Rand(int(minHeight), g.virtualHeight));
    return cloud;
}

void tSceneryCloud::pickLook() {
    cloudNumber = platform::Rand(1, kCloudLooks);
    img = tImages::getImage("scenery.temple.background.cloud." + std::to_string(cloudNumber));
    floatSpeed = float(platform::Rnd(kSlowest, kFastest));
}

void tSceneryCloud::doEvents() {
    dx += floatSpeed * g.gameDelta;
    // Half the picture's width is added so the cloud is fully out first: 200 px wide on a 1024 px
    // screen, it turns back beyond 1124.
    if (dx <= float(g.virtualWidth) + float(platform::ImageWidth(img)) / 2) return;
    pickLook();
    // The width is read again because pickLook may have changed the picture.
    dx = -float(platform::ImageWidth(img)) / 2;
}

void tSceneryCloud::draw() const {
    platform::DrawImage(img, dx, dy, 0);
}
