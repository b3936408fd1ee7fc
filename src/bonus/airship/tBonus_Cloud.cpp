/*
 * Moves one cloud of the bank down at the level's current speed and flags it once it is out of
 * sight. The level reads toRemove after doEvents() and drops the cloud from its list.
 */
#include "bonus/airship/tBonus_Cloud.h"

#include "bonus/airship/tLevelAirship.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
// Shared by drawing and removal, so a cloud is flagged just where it stops being drawn below.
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
    if (dy < -kBeyondScreen || dy > float(g.virtualHeight) + kBeyondScreen) return;
    drawPicture(dx, dy);
}
