// The small value types the scenery effects draw with: a 2D vector, the cubic curve a power cable sags
// along, a plain point and an RGB colour.
#pragma once

#include <memory>

struct Vec2D;
using Vec2DRef = std::shared_ptr<Vec2D>;

struct Vec2D {
    float x = 0;
    float y = 0;

    void init(float nx, float ny) {
        x = nx;
        y = ny;
    }
    Vec2DRef Clone() const;
    void Add(const Vec2D& v) {
        x += v.x;
        y += v.y;
    }
    void MultiplyByValue(float f) {
        x *= f;
        y *= f;
    }
};

// A cubic curve through its start and end points, bent by two control points that it shares with its owner.
struct BezierCurve {
    Vec2DRef p0, p1, p2, p3;

    void init(Vec2DRef start, Vec2DRef control1, Vec2DRef control2, Vec2DRef end);
    // The point at t (0 at p0, 1 at p3; values outside 0..1 extrapolate); the curve's points stay as they are.
    Vec2DRef CalculatePoint(float t) const;
};

struct tPoint {
    float x = 0;
    float y = 0;

    void init(float nx, float ny) {
        x = nx;
        y = ny;
    }
};

struct tColour;
using tColourRef = std::shared_ptr<tColour>;

struct tColour {
    int r = 0;
    int g = 0;
    int b = 0;

    static tColourRef init(int r, int g, int b);
    void setAsColour() const;
};
