// One drifting cloud of a cloud collection: it crosses the screen left to right at its own speed and,
// once past the right edge, comes back in from the left as a new cloud at the same height.
#pragma once

#include <memory>

#include "platform/graphics.h"

class tSceneryCloudCollection;

class tSceneryCloud {
public:
    // A cloud somewhere across the screen, no higher than `minHeight` (screen y).
    static std::shared_ptr<tSceneryCloud> init(tSceneryCloudCollection* collection, float minHeight);
    void doEvents();
    void draw() const;

    platform::ImageRef img;
    float dx = 0;
    float dy = 0;
    int cloudNumber = 1;  // 1..3, which of the cloud pictures
    float floatSpeed = 0;  // pixels per second
    tSceneryCloudCollection* parent = nullptr;  // not owned
    float minHeight = 0;

private:
    // A new picture and speed; the position is the caller's.
    void pickLook();
};

using tSceneryCloudRef = std::shared_ptr<tSceneryCloud>;
