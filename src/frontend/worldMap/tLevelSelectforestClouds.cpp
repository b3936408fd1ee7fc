#include "frontend/worldMap/tLevelSelectforestClouds.h"

std::shared_ptr<tLevelSelectforestClouds> tLevelSelectforestClouds::init2() {
    auto clouds = std::make_shared<tLevelSelectforestClouds>();
    clouds->cloudParticles = tParticles::init();
    for (int i = 0; i < kClouds; ++i) clouds->cloudParticles->createParticle(0, 0, PARTICLE_FOREST_CLOUD);
    // Placed at once, so the first frame shows them where they float.
    clouds->cloudParticles->doEvents();
    clouds->alpha = 1;
    return clouds;
}

void tLevelSelectforestClouds::doEvents() {
    cloudParticles->doEvents();
}

void tLevelSelectforestClouds::draw() {
    cloudParticles->draw();
}
