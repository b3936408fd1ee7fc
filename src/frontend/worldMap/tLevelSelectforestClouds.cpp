#include "frontend/worldMap/tLevelSelectforestClouds.h"

std::shared_ptr<tLevelSelectforestClouds> tLevelSelectforestClouds::init2() {
    auto clouds = std::make_shared<tLevelSelectforestClouds>();
    for (int i = 0; i < kClouds; ++i) clouds->cloudParticles.add(tMapCloud::newBoardCloud());
    // Placed at once, so the first frame shows them where they float.
    clouds->cloudParticles.doEvents();
    clouds->alpha = 1;
    return clouds;
}

void tLevelSelectforestClouds::doEvents() {
    cloudParticles.doEvents();
}

void tLevelSelectforestClouds::draw() {
    cloudParticles.draw();
}
