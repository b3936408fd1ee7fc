#include "level/scenery/tSceneryTempleBottom.h"

void tSceneryTempleBottom::init_Specific() {
    useImage("scenery.temple.background.2.layer.3");
    // The vents stand where the picture has them, on the screen, whatever the object's position.
    puffer1 = tSceneryTemplePuffer::init(737, 346, PUFF_SIDEWAYS);
    puffer2 = tSceneryTemplePuffer::init(321, 206, PUFF_RISING_LEFT);
    puffer3 = tSceneryTemplePuffer::init(677, 673, PUFF_RISING_RIGHT);
}

void tSceneryTempleBottom::doEvents() {
    for (const auto& puffer : {puffer1, puffer2, puffer3}) puffer->doEvents(0);
}

void tSceneryTempleBottom::draw(int) {
    platform::DrawImage(img, dx, dy, 0);
    for (const auto& puffer : {puffer1, puffer2, puffer3}) puffer->draw();
}
