// A cloud drifting over the world map or an area's board. It rides a huge circle whose centre lies far
// below the screen, so it crosses from left to right on a gentle arc, tilted with its angle, and starts
// again on the left once it has passed.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics.h"

class tMapCloud {
public:
    // The world map's clouds set the drawing alpha to their own and leave it so (the map's icons and texts
    // fade with them); the board clouds draw at the alpha they find.
    static std::shared_ptr<tMapCloud> newMapCloud();
    static std::shared_ptr<tMapCloud> newBoardCloud();

    void doEvents();
    void draw() const;

    platform::ImageRef img;
    float dx = 0;
    float dy = 0;
    float rotation = 0;
    float alpha = 1;
    float angularSpeed = 0;  // degrees per second
    float angle = 0;         // degrees
    float radius = 0;
    float ox = 150;
    float oy = 4000;
    bool setsAlpha = true;

private:
    void newRadius();
};

// The clouds of one screen or board, moved and drawn together.
class tMapClouds {
public:
    void add(std::shared_ptr<tMapCloud> cloud) { clouds.push_back(std::move(cloud)); }
    void doEvents();
    void draw() const;
    void setAllAlpha(float alpha);

    std::vector<std::shared_ptr<tMapCloud>> clouds;
};
