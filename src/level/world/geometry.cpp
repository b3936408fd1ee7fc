/*
 * Builds the scenery's small shared values: vector copies, points on a cubic curve as a weighted
 * sum of its four points, and colours handed to the platform.
 */
#include "level/world/geometry.h"

#include "platform/graphics.h"

Vec2DRef Vec2D::Clone() const {
    auto copy = std::make_shared<Vec2D>();
    copy->init(x, y);
    return copy;
}

// The points are held, not copied, so moving one afterwards bends the curve.
void BezierCurve::init(Vec2DRef start, Vec2DRef control1, Vec2DRef control2, Vec2DRef end) {
    p0 = std::move(start);
    p1 = std::move(control1);
    p2 = std::move(control2);
    p3 = std::move(end);
}

Vec2DRef BezierCurve::CalculatePoint(float t) const {
    auto result = std::make_shared<Vec2D>();
    // A curve with a point missing yields (0, 0), not null.
    if (!p0 || !p1 || !p2 || !p3) return result;
    const float u = 1.0f - t;
    // Weighted clones, so that the shared control points are never scaled in place.
    const Vec2D* points[4] = {p0.get(), p1.get(), p2.get(), p3.get()};
    // The weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float weights[4] = {u * u * u, 3.0f * u * u * t, 3.0f * u * t * t, t * t * t};
    for (int i = 0; i < 4; ++i) {
        Vec2DRef term = points[i]->Clone();
        term->MultiplyByValue(weights[i]);
        result->Add(*term);
    }
    return result;
}

tColourRef tColour::init(int r, int g, int b) {
    auto colour = std::make_shared<tColour>();
    colour->r = r;
    colour->g = g;
    colour->b = b;
    return colour;
}

void tColour::setAsColour() const {
    platform::SetColor(r, g, b);
}
