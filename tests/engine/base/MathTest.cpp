/*
 * Checks the geometry types against small cases worked out by hand: rectangles, affine transforms
 * and vector angles.
 */
#include "engine/base/Math.h"

#include <gtest/gtest.h>

namespace {

using eng::AffineTransform;
using eng::Rect;
using eng::Vec2;

TEST(MathTest, RectContainsItsEdges) {
    const Rect rect(10, 20, 30, 40);
    EXPECT_TRUE(rect.containsPoint({10, 20}));
    // The far corner is 10 + 30 = 40 and 20 + 40 = 60, and it counts as inside.
    EXPECT_TRUE(rect.containsPoint({40, 60}));
    EXPECT_FALSE(rect.containsPoint({40.01f, 60}));
    EXPECT_FALSE(rect.containsPoint({9.99f, 30}));
}

TEST(MathTest, RectCircleIntersection) {
    const Rect rect(0, 0, 10, 10);
    struct Case {
        Vec2 center;
        float radius;
        bool expected;
    };
    const Case cases[] = {
        {{5, 5}, 1, true},                                // inside
        {{12, 5}, 2, true},                               // touches the right edge
        {{12, 5}, 1.9f, false},  {{13, 13}, 4.3f, true},  // near the corner: distance is 4.24
        {{13, 13}, 4.2f, false},
    };
    // What decides is the distance to the nearest point of the rectangle: from (12, 5) that is
    // (10, 5), 2 away, and a distance equal to the radius still counts.
    for (const Case& c : cases) {
        EXPECT_EQ(rect.intersectsCircle(c.center, c.radius), c.expected)
            << c.center.x << "," << c.center.y << " r " << c.radius;
    }
}

TEST(MathTest, TransformCompositionAndInverse) {
    const AffineTransform move = AffineTransform::translation(5, -3);
    const AffineTransform scale = AffineTransform::scaling(2, 4);
    const AffineTransform both = move * scale;  // scale first, then move
    // (1, 1) scales to (2, 4) and then moves to (7, 1); the inverse has to undo the move first.
    EXPECT_EQ(both.apply({1, 1}), Vec2(7, 1));
    const Vec2 back = both.inverse().apply({7, 1});
    EXPECT_TRUE(back.fuzzyEquals({1, 1}, 1e-5f));
}

TEST(MathTest, BoundingBoxOfARotatedRectangle) {
    // A quarter turn of a 2 x 1 rectangle gives a 1 x 2 box.
    const AffineTransform quarter{0, -1, 1, 0, 0, 0};
    // The turn takes corners to negative coordinates, so the size must come from the smallest and
    // largest of them.
    const Rect box = quarter.applyToRect(Rect(0, 0, 2, 1));
    EXPECT_FLOAT_EQ(box.size.width, 1);
    EXPECT_FLOAT_EQ(box.size.height, 2);
}

TEST(MathTest, AnglesFollowTheClockwiseConvention) {
    EXPECT_FLOAT_EQ(Vec2(0, 1).clockwiseDegreesFromUp(), 0);
    EXPECT_FLOAT_EQ(Vec2(1, 0).clockwiseDegreesFromUp(), 90);
    // Left is -90, not 270. By contrast, angleTo below works in radians and is positive
    // counterclockwise.
    EXPECT_FLOAT_EQ(Vec2(-1, 0).clockwiseDegreesFromUp(), -90);
    EXPECT_NEAR(Vec2(1, 0).angleTo({0, 1}), eng::kPi / 2, 1e-6);
    // A zero vector has no direction and stays zero, without a division by its length.
    EXPECT_EQ(Vec2().getNormalized(), Vec2());
}

}  // namespace
