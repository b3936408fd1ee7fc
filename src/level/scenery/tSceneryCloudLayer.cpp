/*
 * Hands the scenery object's step and draw to a collection that init_Specific must have made
 * first.
 */
#include "level/scenery/tSceneryCloudLayer.h"

void tSceneryCloudLayer::init_Specific() {
    key = "scenery.temple.background.cloud.1";
    clouds = tSceneryCloudCollection::init("", dx, dy, layer, alpha, rotation, frame);
}

void tSceneryCloudLayer::doEvents() {
    clouds->doEvents();
}

void tSceneryCloudLayer::draw(int) {
    clouds->draw();
}
