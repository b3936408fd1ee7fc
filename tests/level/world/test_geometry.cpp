/*
 * Checks cubic Bezier evaluation at known parameters, with all points equal, and after a control
 * point is changed through a reference kept outside the curve.
 */
#include <gtest/gtest.h>

#include "level/world/geometry.h"

namespace {

Vec2DRef vec(float x, float y) {
    auto v = std::make_shared<Vec2D>();
    v->init(x, y);
    return v;
}

TEST(BezierCurve, PassesThroughItsEndsAndLeavesItsPointsAlone) {
    BezierCurve curve;
    curve.init(vec(0, 0), vec(10, 40), vec(30, 40), vec(40, 0));
    struct Case {
        float t, x, y;
    };
    // x runs 0..40 symmetrically; y peaks at 30 halfway (3/8 * 40 * 2); t = 2 extrapolates below the line.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 40, 0}, Case{0.5f, 20, 30}, Case{2, 20, -240}}) {
        Vec2DRef p = curve.CalculatePoint(c.t);
        EXPECT_NEAR(p->x, c.x, 1e-3) << "t=" << c.t;
        EXPECT_NEAR(p->y, c.y, 1e-3) << "t=" << c.t;
    }
    // Asking for the midpoint again after t = 2 shows that evaluating the curve leaves its stored
    // points unchanged.
    Vec2DRef again = curve.CalculatePoint(0.5f);
    EXPECT_NEAR(again->y, 30, 1e-3);
    EXPECT_EQ(curve.p1->x, 10);
    EXPECT_EQ(curve.p1->y, 40);
}

TEST(BezierCurve, CoincidentPointsGiveThatPointAndSharedPointsAreSeen) {
    BezierCurve curve;
    Vec2DRef shared = vec(7, -3);
    curve.init(shared, vec(7, -3), vec(7, -3), vec(7, -3));
    for (float t : {0.0f, 0.3f, 1.0f}) {
        Vec2DRef p = curve.CalculatePoint(t);
        EXPECT_NEAR(p->x, 7, 1e-4);
        EXPECT_NEAR(p->y, -3, 1e-4);
    }
    shared->init(100, 100);  // the curve shares its points, it does not copy them
    // At t = 0 the first control point has weight 1 and the others 0, so x is the 100 just
    // written.
    EXPECT_NEAR(curve.CalculatePoint(0)->x, 100, 1e-4);
}

}  // namespace
