// The obstacles of a level: read from its script, run and drawn every frame in script order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/obstacles/tObstacle.h"

class tLevel;

class tObstacles;
using tObstaclesRef = std::shared_ptr<tObstacles>;

class tObstacles {
public:
    std::vector<tObstacleRef> obstacles;  // in script order
    tLevel* level = nullptr;
    std::string addWorkerText;
    std::string subWorkerText;
    std::string unreachableText;

    static tObstaclesRef init(tLevel* level);
    void getLevelData();
    void doEvents();
    void draw();
};
