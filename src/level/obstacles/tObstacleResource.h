// What clearing an obstacle costs: tool amounts paid once, by the first clearer sent.
#pragma once

#include <memory>
#include <vector>

#include "level/panels/tResources.h"

class tObstacle;

class tObstacleResource {
public:
    std::vector<tResourceRef> resources;  // the cost entries
    tObstacle* parent = nullptr;

    static std::shared_ptr<tObstacleResource> init(tObstacle* obstacle);
    void addResource(int kind, int amount);
    int areResourcesAvailable() const;
    // Pays the whole cost, the tools flying to the obstacle; afterwards it costs nothing.
    void depleteResources();
    int ResourceExists(int kind) const;
};
using tObstacleResourceRef = std::shared_ptr<tObstacleResource>;
