/*
 * Fills itself with a random number of leaves and forwards steps and draws to them. The layer must
 * be set before init_Specific runs, as setUp does, because it selects the leaves' picture.
 */
#include "level/scenery/tSceneryLeafCollection.h"

#include <string>

#include "platform/system.h"

void tSceneryLeafCollection::init_Specific() {
    key = "scenery.forest.background.leaf." + std::to_string(layer);
    const int count = platform::Rand(4, 10);
    for (int i = 0; i < count; ++i) leafs.push_back(tSceneryLeaf::init(layer));
}

void tSceneryLeafCollection::doEvents() {
    for (const tSceneryLeafRef& leaf : leafs) leaf->doEvents();
}

void tSceneryLeafCollection::draw(int) {
    for (const tSceneryLeafRef& leaf : leafs) leaf->draw();
}
