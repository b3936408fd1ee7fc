/*
 * Scrolls one picture, drawn twice a period apart.
 */
#include "level/scenery/tSceneryObjectMist.h"

#include "shell/globals.h"

void tSceneryObjectMist::init_Specific() {
    useImage("scenery.forest.background.3.layer.3.Mist");
}

void tSceneryObjectMist::doEvents() {
    dx += mistSpeed * g.gameDelta;
    // At 1536 the copies stand at 1536 and 512; afterwards at 512 and -512, so nothing jumps.
    if (dx >= kWrapAt) dx -= kPeriod;
}

void tSceneryObjectMist::draw(int) {
    platform::SetAlpha(alpha);
    platform::DrawImage(img, dx, dy);
    platform::DrawImage(img, dx - kPeriod, dy);
    platform::SetAlpha(1);
}
