// One strand of a shield's bolt: a jagged line of five points from the shield to what it zaps, redrawn
// a few times a second, in a blue of its own.
#pragma once

#include <array>
#include <memory>

#include "level/world/geometry.h"

class tLighteningStream;
using tLighteningStreamRef = std::shared_ptr<tLighteningStream>;

class tLighteningStream {
public:
    static constexpr int kPoints = 5;

    std::array<tPoint, kPoints> points{};  // the first and last stay on the ends
    float updateInterval = 0;              // ms since the points were last drawn
    float maxUpdateInterval = 0;
    float startX = 0;
    float startY = 0;
    float endX = 0;
    float endY = 0;
    tColourRef colour;
    float maxVariance = 0;  // px the middle points stray

    static tLighteningStreamRef init(float x1, float y1, float x2, float y2, float variance);
    void updatePoints();
    void doEvents();
    void draw() const;
};
