#include "bonus/airship/tBonus_Cloud.h"

#include "bonus/airship/tLevelAirship.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr float kBeyondScreen = 200;
}  // namespace

std::shared_ptr<tBonus_Cloud> tBonus_Cloud::init(int x, float y, tLevelAirship* level) {
    auto cloud = std::make_shared<tBonus_Cloud>();
    cloud->parent = level;
    cloud->img = tImages::getImage("scenery.temple.background.cloud." + std::to_string(platform::Rand(1, 3)));
    cloud->dx = float(x);
    cloud->dy = y;
    return cloud;
}

void tBonus_Cloud::doEvents() {
    if (parent) dy += parent->getSpeed() * g.gameDelta;
    if (dy > float(g.virtualHeight) + kBeyondScreen) toRemove = 1;
}

void tBonus_Cloud::draw() {
    if (!img || dy < -kBeyondScreen || dy > float(g.virtualHeight) + kBeyondScreen) return;
    platform::SetAlpha(alpha);
    platform::SetScale(xScale, 1);
    platform::DrawImage(img, dx, dy, 0);
    platform::SetScale(1, 1);
    platform::SetAlpha(1);
}
