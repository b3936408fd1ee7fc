/*
 * Reuses the world-map cloud's motion with its own first radius and a draw that leaves alpha
 * alone.
 */
#include "shell/particles/tParticle_forestLevelSelectCloud.h"

#include "platform/system.h"

std::shared_ptr<tParticle_forestLevelSelectCloud> tParticle_forestLevelSelectCloud::init() {
    auto cloud = std::make_shared<tParticle_forestLevelSelectCloud>();
    cloud->setUp();
    // Must follow setUp, which picks a radius too. After the first crossing doEvents draws new
    // ones from anyRadius.
    cloud->radius = cloud->oy - 200 + float(platform::Rand(-100, 80));
    return cloud;
}

void tParticle_forestLevelSelectCloud::draw() {
    platform::SetRotation(rotation);
    if (img) platform::DrawImage(img, dx, dy, 0);
    platform::SetRotation(0);
}
