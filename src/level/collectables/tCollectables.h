// The collectables of a level: read from its script, run and drawn every frame in script order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/collectables/tCollectable.h"

class tLevel;

class tCollectables;
using tCollectablesRef = std::shared_ptr<tCollectables>;

class tCollectables {
public:
    tLevel* parent = nullptr;
    std::vector<tCollectableRef> collectables;  // in script order
    std::string subWorkerText;
    std::string unreachableText;

    static tCollectablesRef init(tLevel* level);
    void loadLevelData();
    void doEvents();
    void draw();
};
