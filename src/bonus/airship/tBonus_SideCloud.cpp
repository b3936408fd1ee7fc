/*
 * Places a cloud at the left or right edge of the left half, above the screen, and lets it drift
 * down until toRemove tells the level to drop it.
 */
#include "bonus/airship/tBonus_SideCloud.h"

#include "bonus/airship/tLevelAirship.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/tImages.h"

std::shared_ptr<tBonus_SideCloud> tBonus_SideCloud::init(tLevelAirship* level) {
    auto cloud = std::make_shared<tBonus_SideCloud>();
    cloud->parent = level;
    cloud->img = tImages::getImage("airship.cloud." + std::to_string(platform::Rand(1, 2)));
    const int side = platform::Rand(0, 1);
    const float width = cloud->img ? float(platform::ImageWidth(cloud->img)) : 0;
    const float height = cloud->img ? float(platform::ImageHeight(cloud->img)) : 0;
    // Half the picture's width keeps it inside the half: on a screen 1000 px wide, a 200 px
    // picture gets x 100 or 400.
    cloud->dx = side == 0 ? width / 2 : float(g.virtualWidth / 2) - width / 2;
    cloud->dy = -height;
    cloud->rotation = float(side) * 180;
    return cloud;
}

void tBonus_SideCloud::doEvents() {
    if (parent) dy += 2 * parent->getSpeed() * g.gameDelta;
    const float height = img ? float(platform::ImageHeight(img)) : 0;
    if (dy > float(g.virtualHeight) + height) toRemove = 1;
}

void tBonus_SideCloud::draw() {
    drawPicture(dx, dy, rotation);
}
