/*
 * Scrolls two pictures down at separate speeds, each drawn twice a period apart so that the copy
 * above fills the gap.
 */
#include "level/scenery/tSceneryObjectWaterfall.h"

#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
void fall(float& y, float speed) {
    y += speed * g.gameDelta;
    // At 1152 the upper copy is at 384, exactly where the subtraction puts the lower one, so the
    // wrap does not show.
    if (y >= tSceneryObjectWaterfall::kWrapAt) y -= tSceneryObjectWaterfall::kPeriod;
}
}  // namespace

void tSceneryObjectWaterfall::init_Specific() {
    key = "scenery.forest.background.3.layer.1.waterfall.1";
    img_bottom = tImages::getImage(key);
    img_top = tImages::getImage("scenery.forest.background.3.layer.1.waterfall.2");
    // Both layers start from dy, which setUp has already filled in.
    top_y = dy;
    bot_y = dy;
}

void tSceneryObjectWaterfall::doEvents() {
    fall(top_y, top_speed);
    fall(bot_y, bot_speed);
}

void tSceneryObjectWaterfall::draw(int) {
    platform::SetAlpha(alpha);
    platform::DrawImage(img_bottom, dx, bot_y);
    platform::DrawImage(img_bottom, dx, bot_y - kPeriod);
    platform::DrawImage(img_top, dx, top_y);
    platform::DrawImage(img_top, dx, top_y - kPeriod);
    platform::SetAlpha(1);
}
