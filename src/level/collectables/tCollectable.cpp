/*
 * Runs one pick-up from its placing on the grid until a worker takes it. init fills it from its
 * row of the kinds table and hangs a button over it; each frame doEvents runs the button and the
 * tooltip, and draw paints both picture and button. collect turns state from present to collected,
 * after which the item is neither run by its button nor drawn.
 */
#include "level/collectables/tCollectable.h"

#include "level/collectables/tCollectableButtons.h"
#include "level/collectables/tCollectables.h"
#include "level/tLevel.h"
#include "level/workerButtons.h"
#include "level/workers/tWorker.h"
#include "level/world/tTiles.h"
#include "shell/globals.h"
#include "shell/tImages.h"
#include "shell/tss.h"

tLevel* tCollectable::level() const {
    return parent ? parent->parent : nullptr;
}

tCollectableRef tCollectable::init(int gridX, int gridY, tCollectables* parent, const tCollectableKind& kind) {
    auto item = std::make_shared<tCollectable>();
    item->gridX = gridX;
    item->gridY = gridY;
    item->state = COLLECTABLE_PRESENT;
    item->parent = parent;
    item->kind = &kind;
    // The images must be loaded before the placing below, which needs the picture's height.
    item->init_specific();
    if (tLevel* lv = item->level()) lv->getDrawPos(gridX, gridY, item->dx, item->dy);
    const int halfHeight = platform::ImageHeight(item->img) / 2;
    // Raises the item by half its picture's height less half a tile: a picture one tile high stays
    // put, one 40 px taller goes up 20, so the foot of an image drawn about its middle does not
    // move.
    item->dy -= float(halfHeight - TILE_SIZE / 2);
    item->ix = item->dx;
    item->iy = item->dy + 2;
    item->buttons = tCollectableButtons::init(item.get(), item->dx, item->dy - float(halfHeight) - 30);
    return item;
}

void tCollectable::init_specific() {
    if (!kind) return;
    img = tImages::getImage(kind->image);
    if (*kind->icon) icon = tImages::getImage(kind->icon);
    resourceGiven = tResource::init(kind->givesKind, kind->givesAmount);
    collectText = tss::gettxt(kind->collectText);
}

void tCollectable::doEvents() {
    if (state == COLLECTABLE_PRESENT) buttons->doEvents();
    tooltipit();
}

void tCollectable::tooltipit() {
    // Only while it lies there: a collected one is not drawn, so nothing is there to hover.
    if (canBeReached == 1 || state != COLLECTABLE_PRESENT) return;
    tLevel* lv = level();
    if (lv && parent)
        workerButtons::tooltipOverImage(lv->resources.get(), img, dx, dy,
                                        parent->unreachableText + " " + collectText);
}

void tCollectable::collect(tWorker* worker) {
    if (!worker) return;
    // Sent home before the check below, so a worker who comes too late leaves as well.
    worker->goHome();
    // Picked up once: a second worker arriving after the first finds nothing to carry.
    if (state != COLLECTABLE_PRESENT || !resourceGiven) return;
    worker->resourceCarried = tResource::init(resourceGiven->resourceType, resourceGiven->amount);
    state = COLLECTABLE_COLLECTED;
}

void tCollectable::draw() {
    if (state != COLLECTABLE_PRESENT) return;
    if (darkness > 0) {
        // Darkness runs from 0 to 1: 0.25 gives 191.25, cut to 191. White is set again after the
        // two images so that the tint does not reach the button.
        const int grey = int(255 - 255 * darkness);
        platform::SetColor(grey, grey, grey);
    }
    if (img) platform::DrawImage(img, dx, dy, 0);
    if (icon) platform::DrawImage(icon, ix, iy, 0);
    platform::SetColor(255, 255, 255);
    buttons->draw();
}
