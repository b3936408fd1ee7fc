#include "level/scenery/tSceneryFlash.h"

#include <algorithm>

#include "shell/bl.h"
#include "shell/globals.h"

std::shared_ptr<tSceneryFlash> tSceneryFlash::init(const std::string&, float, float, int, float, float, float) {
    auto flash = std::make_shared<tSceneryFlash>();
    flash->setUp("bl.blackScreen", float(g.virtualWidth / 2), float(g.virtualHeight / 2), 0, 1, 0, 0);
    flash->scale = kCoverScale;
    flash->timeLeft = kLifeMs;
    return flash;
}

void tSceneryFlash::doEvents() {
    if (timeLeft <= 0) {
        alpha = 0;
        return;
    }
    timeLeft -= 1000 * g.gameDelta;
    // The frame that ends it would give a little below nothing.
    if (timeLeft <= kFadeMs) alpha = std::max(timeLeft, 0.0f) / kFadeMs;
}

void tSceneryFlash::draw(int) {
    // Faded out it costs nothing: a screen-sized cover is no small picture to blend.
    if (alpha <= 0) return;
    platform::SetScale(scale, scale);
    platform::SetRotation(rotation);
    platform::SetAlpha(alpha);
    platform::DrawImage(img, dx, dy, frame);
    bl::resetTransform();
}
