// Drifting clouds behind a screen: six clouds that cross from left to right for ever. The temple levels'
// scenery and the menu-like screens (main menu, tutorial question, story screens, credits) use it; it
// only moves and draws.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/scenery/tSceneryCloud.h"

class tSceneryCloudCollection {
public:
    static constexpr int kClouds = 6;

    // The scenery's seven arguments; the key, rotation and frame are not used (the clouds pick their own
    // pictures). y is the highest a cloud may float (0: anywhere on screen).
    static std::shared_ptr<tSceneryCloudCollection> init(const std::string& key, float x, float y, int layer,
                                                         float alpha, float rotation, int frame);
    void doEvents();
    void draw() const;

    float dx = 0;
    float dy = 0;
    int layer = 0;
    float alpha = 1;
    std::vector<tSceneryCloudRef> clouds;
};

using tSceneryCloudCollectionRef = std::shared_ptr<tSceneryCloudCollection>;
