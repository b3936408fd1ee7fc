/*
 * Holds the price of clearing one obstacle as a list of entries, and checks or pays it against the
 * stock of the obstacle's level, looked up afresh on each call.
 */
#include "level/obstacles/tObstacleResource.h"

#include "level/obstacles/tObstacle.h"
#include "level/tLevel.h"

namespace {
tResources* stockOf(const tObstacle* obstacle) {
    tLevel* level = obstacle ? obstacle->level() : nullptr;
    return level ? level->resources.get() : nullptr;
}
}  // namespace

std::shared_ptr<tObstacleResource> tObstacleResource::init(tObstacle* obstacle) {
    auto cost = std::make_shared<tObstacleResource>();
    cost->parent = obstacle;
    return cost;
}

void tObstacleResource::addResource(int kind, int amount) {
    resources.push_back(tResource::init(kind, amount));
}

int tObstacleResource::areResourcesAvailable() const {
    if (const tResources* stock = stockOf(parent)) return stock->holdsAll(resources);
    // With no stock to ask, only a free cost passes: entries of 0 and 0 return 1, while 0 and 2
    // return 0.
    for (const tResourceRef& entry : resources)
        if (entry->amount > 0) return 0;
    return 1;
}

void tObstacleResource::depleteResources() {
    // The obstacle's position goes along as the payment's destination.
    if (tResources* stock = stockOf(parent)) stock->payOnce(resources, parent->dx, parent->dy);
}

int tObstacleResource::ResourceExists(int kind) const {
    for (const tResourceRef& entry : resources)
        if (entry->resourceType == kind) return 1;
    return 0;
}
