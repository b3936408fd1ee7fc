// A steam vent of the temple bottom: it lets out a puff at its own interval and keeps the puffs in flight.
#pragma once

#include <memory>
#include <vector>

#include "level/scenery/tSceneryTemplePuff.h"

class tSceneryTemplePuffer {
public:
    std::vector<tSceneryTemplePuffRef> puffs;  // front first: a new puff is drawn behind the older ones
    int maxPuffs = 4;
    float puffInterval = 0;
    float currentInterval = 0;
    int puffType = 0;
    float dx = 0;
    float dy = 0;

    // A vent at (x, y), already puffing as if it had run for a while.
    static std::shared_ptr<tSceneryTemplePuffer> init(float x, float y, int kind);
    // One step of `step` seconds; 0 means this frame's time.
    void doEvents(float step);
    void draw() const;
};

using tSceneryTemplePufferRef = std::shared_ptr<tSceneryTemplePuffer>;
