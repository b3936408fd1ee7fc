/*
 * Owns a fixed set of clouds and passes each step and draw on to them in list order. Movement and
 * re-entry are the cloud's own work.
 */
#include "level/scenery/tSceneryCloudCollection.h"

std::shared_ptr<tSceneryCloudCollection> tSceneryCloudCollection::init(const std::string& key, float x, float y,
                                                                       int layer, float alpha, float rotation,
                                                                       int frame) {
    auto collection = std::make_shared<tSceneryCloudCollection>();
    collection->dx = x;
    collection->dy = y;
    collection->layer = layer;
    collection->alpha = alpha;
    // Only y reaches the clouds, as their upper limit; x does not place them. Each keeps a bare
    // pointer to this collection.
    for (int i = 0; i < kClouds; ++i) collection->clouds.push_back(tSceneryCloud::init(collection.get(), y));
    return collection;
}

void tSceneryCloudCollection::doEvents() {
    for (const auto& cloud : clouds) cloud->doEvents();
}

void tSceneryCloudCollection::draw() const {
    // The collection's alpha is kept but not applied: each cloud draws at the current alpha.
    for (const auto& cloud : clouds) cloud->draw();
}
