#include "level/workerButtons.h"

#include "platform/graphics.h"
#include "shell/bl.h"
#include "shell/globals.h"

namespace workerButtons {

bool pointerWithin(float x, float y, float radius) {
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

}  // namespace workerButtons
