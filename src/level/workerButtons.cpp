/*
 * Tests the pointer against round buttons and picture rectangles, and draws the pair of remove
 * buttons at the same offsets the test uses, so the two must change together.
 */
#include "level/workerButtons.h"

#include "level/panels/tResources.h"
#include "platform/graphics.h"
#include "shell/bl.h"
#include "shell/globals.h"

namespace workerButtons {

bool pointerWithin(float x, float y, float radius) {
    // The edge does not count: at a radius of 15, a distance of exactly 15 is outside.
    return bl::getDist(g.mouseX, g.mouseY, x, y) < radius;
}

bool overRemoveButtons(float x, float y, float sideOffset, float lift) {
    return pointerWithin(x + sideOffset, y + lift, kRemoveRadius) ||
           pointerWithin(x - sideOffset, y + lift, kRemoveRadius);
}

void drawRemoveButtons(float x, float y, float sideOffset, float lift) {
    platform::DrawImage(g.imgSubButton, x + sideOffset, y + lift, 0);
    platform::DrawImage(g.imgSubButton, x - sideOffset, y + lift, 0);
}

void tooltipOverImage(tResources* stock, const platform::ImageRef& img, float x, float y,
                      const std::string& text) {
    if (!stock) return;
    // Half sizes, because (x, y) is taken as the picture's middle.
    const float halfW = float(platform::ImageWidth(img) / 2);
    const float halfH = float(platform::ImageHeight(img) / 2);
    if (g.mouseX > x - halfW && g.mouseX < x + halfW && g.mouseY > y - halfH && g.mouseY < y + halfH)
        stock->setupTempDialog(g.mouseX, g.mouseY, text);
}

}  // namespace workerButtons
