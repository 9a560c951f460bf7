/*
 * Checks the rectangle, box, ray and plane types with shapes small enough to work out by hand.
 * Much of it pins down edges: a Rect leaves out its maximum edges, while a Bounds counts its faces
 * as inside and as touching. The ray tests look at the returned flag and the distance separately,
 * because the distance can carry a meaning of its own when the flag is false or the ray starts
 * inside. Ray and Plane normalize the directions they are given, so the distances are in world
 * units.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

TEST(Rect, EdgesAndContainment) {
    Rect r(1, 2, 3, 4);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_TRUE(r.center().Equals(Vector2(2.5f, 4)));
    EXPECT_TRUE(r.min().Equals(Vector2(1, 2)));
    EXPECT_TRUE(r.max().Equals(Vector2(4, 6)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), r);

    struct Case {
        Vector2 point;
        bool inside;
    };
    // The minimum edges belong to the rect and the maximum edges do not: (1, 2) is inside, but x =
    // 4 and y = 6 are outside.
    const Case cases[] = {
        {{1, 2}, true}, {{3.9f, 5.9f}, true}, {{4, 5}, false}, {{2, 6}, false}, {{0.9f, 3}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.ToString();

    // With negative sizes this covers the same area as r, but a point in it is found only when the
    // extra argument allows inverted rects.
    Rect flipped(4, 6, -3, -4);
    EXPECT_FALSE(flipped.Contains(Vector3(2, 3, 0)));
    EXPECT_TRUE(flipped.Contains(Vector3(2, 3, 0), true));

    Rect moved = r;
    // Moving the left edge keeps the right edge at 4, so the width grows from 3 to 4. SetCenter
    // then keeps the 4 by 4 size and only shifts the rect.
    moved.SetXMin(0);
    EXPECT_EQ(moved.xMax(), 4.0f);
    EXPECT_EQ(moved.width, 4.0f);
    moved.SetCenter({0, 0});
    EXPECT_EQ(moved, Rect(-2, -2, 4, 4));
}

TEST(Rect, OverlapsAndNormalizedPoints) {
    Rect r(0, 0, 2, 2);
    EXPECT_TRUE(r.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_FALSE(r.Overlaps(Rect(2, 0, 1, 1)));  // sharing an edge is not overlapping
    EXPECT_FALSE(r.Overlaps(Rect(3, 1, -2, 1)));
    // A width of -2 from x = 3 reaches back to x = 1, which overlaps r only if inverted rects are
    // allowed.
    EXPECT_TRUE(r.Overlaps(Rect(3, 1, -2, 1), true));

    Rect area(10, 20, 100, 50);
    EXPECT_TRUE(Rect::NormalizedToPoint(area, {0.5f, 0.5f}).Equals(area.center()));
    // Both directions clamp: (2, -1) is treated as (1, 0) and gives the corner (110, 20).
    EXPECT_TRUE(Rect::NormalizedToPoint(area, {2, -1}).Equals(Vector2(110, 20)));
    // (35 - 10) / 100 = 0.25 and (70 - 20) / 50 = 1.
    EXPECT_TRUE(Rect::PointToNormalized(area, {35, 70}).Equals(Vector2(0.25f, 1)));
    EXPECT_TRUE(Rect::PointToNormalized(area, {0, 100}).Equals(Vector2(0, 1)));
    EXPECT_EQ(area.ToString(), "(x:10.00, y:20.00, width:100.00, height:50.00)");
}

TEST(Bounds, ShapeAndGrowth) {
    Bounds b(Vector3::zero, {2, 4, 6});
    EXPECT_TRUE(b.extents.Equals(Vector3(1, 2, 3)));
    EXPECT_TRUE(b.min().Equals(Vector3(-1, -2, -3)));
    EXPECT_TRUE(b.Contains({1, 2, 3}));  // faces are inside
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));

    // Growing to a point moves only the faces it lies beyond, so the minimum stays and the centre
    // shifts.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(b.min().Equals(Vector3(-1, -2, -3)));
    EXPECT_TRUE(b.max().Equals(Vector3(3, 2, 3)));
    b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
    EXPECT_TRUE(Near(b.max(), {3, 10.5f, 3}));
    // The amount is added to the full size, not to each side: (4, 12.5, 6) becomes (6, 14.5, 8).
    b.Expand(2);
    EXPECT_TRUE(Near(b.size(), {6, 14.5f, 8}));

    Bounds unit(Vector3::zero, Vector3::one);
    EXPECT_TRUE(unit.Intersects(Bounds({1, 0, 0}, Vector3::one)));  // touching faces
    EXPECT_FALSE(unit.Intersects(Bounds({1.1f, 0, 0}, Vector3::one)));
    EXPECT_TRUE(unit.ClosestPoint({0.2f, 0.1f, 0}).Equals(Vector3(0.2f, 0.1f, 0)));
    EXPECT_TRUE(unit.ClosestPoint({3, -3, 0.25f}).Equals(Vector3(0.5f, -0.5f, 0.25f)));
    // The box ends at 0.5, so the gaps are 2 in x and 1 in z, and 4 + 1 = 5. A point inside has
    // distance 0.
    EXPECT_FLOAT_EQ(unit.SqrDistance({2.5f, 0, 1.5f}), 5.0f);
    EXPECT_FLOAT_EQ(unit.SqrDistance({0, 0, 0}), 0.0f);
}

TEST(Bounds, IntersectRay) {
    Bounds box(Vector3::zero, {2, 2, 2});
    struct Case {
        const char* what;
        Ray ray;
        bool hit;
        float distance;
    };
    // A miss writes 0. From inside, the result is still a hit, with the distance to the entry face
    // behind the origin: from z = 0.5 back to z = -1 is -1.5.
    const Case cases[] = {
        {"head on", Ray({0, 0, -5}, Vector3::forward), true, 4},
        {"diagonal", Ray({-3, -3, 0}, {1, 1, 0}), true, 2 * std::sqrt(2.0f)},
        {"miss", Ray({0, 3, -5}, Vector3::forward), false, 0},
        {"pointing away", Ray({0, 0, -5}, Vector3::back), false, 0},
        {"parallel outside", Ray({2, 0, -5}, Vector3::forward), false, 0},
        {"from inside", Ray({0, 0, 0.5f}, Vector3::forward), true, -1.5f},
    };
    for (const Case& c : cases) {
        // 99 matches no expected distance, so a call that left the output untouched would fail, on
        // a miss too.
        float distance = 99;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit) << c.what;
        EXPECT_NEAR(distance, c.distance, 1e-5f) << c.what;
    }
}

TEST(Ray, NormalizesDirection) {
    Ray ray({1, 0, 0}, {0, 0, 10});
    EXPECT_TRUE(ray.direction().Equals(Vector3::forward));
    EXPECT_TRUE(ray.GetPoint(3).Equals(Vector3(1, 0, 3)));
    ray.SetDirection({0, -2, 0});
    EXPECT_TRUE(ray.direction().Equals(Vector3::down));
    EXPECT_EQ(ray.ToString(), "Origin: (1.00, 0.00, 0.00), Dir: (0.00, -1.00, 0.00)");
}

TEST(Plane, DistancesSidesAndRaycasts) {
    Plane floor(Vector3(0, 5, 0), Vector3(7, 2, -3));  // y = 2, normal normalized to up
    EXPECT_TRUE(floor.normal.Equals(Vector3::up));
    // The stored distance is minus the dot product of normal and point, here -2. A point's signed
    // distance is its dot product with the normal plus this value: 5 - 2 = 3.
    EXPECT_EQ(floor.distance, -2.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, 5, 5}), 3.0f);
    EXPECT_TRUE(floor.GetSide({0, 3, 0}));
    EXPECT_FALSE(floor.GetSide({0, 1, 0}));
    EXPECT_TRUE(floor.ClosestPointOnPlane({4, -1, 6}).Equals(Vector3(4, 2, 6)));
    EXPECT_TRUE(floor.flipped().GetSide({0, 1, 0}));

    struct Case {
        const char* what;
        Ray ray;
        bool hit;
        float enter;
    };
    // A parallel ray writes 0, but a plane behind the origin returns false and still writes the
    // negative distance, -2. The slanted ray drops 2 units at 45 degrees and so travels 2 *
    // sqrt(2).
    const Case cases[] = {
        {"straight down", Ray({1, 10, 1}, Vector3::down), true, 8},
        {"slanted", Ray({0, 4, 0}, {1, -1, 0}), true, 2 * std::sqrt(2.0f)},
        {"parallel", Ray({0, 4, 0}, Vector3::right), false, 0},
        {"plane behind", Ray({0, 4, 0}, Vector3::up), false, -2},
    };
    for (const Case& c : cases) {
        float enter = 99;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.what;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.what;
    }

    // Three points: the normal follows the left-handed winding.
    Plane ground(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
    // The edges from the first point are (0, 0, 1) and (1, 0, 0), whose cross product is (0, 1,
    // 0). Swapping the last two points would turn the normal down.
    EXPECT_TRUE(Near(ground.normal, Vector3::up));
    Plane moved = ground;
    moved.Translate({0, 3, 0});
    EXPECT_FLOAT_EQ(moved.GetDistanceToPoint({0, 3, 0}), 0.0f);
    moved.SetNormalAndPosition({0, 0, -4}, {0, 0, 2});
    // The normal (0, 0, -4) is normalized to (0, 0, -1), which gives 2 for the origin; used at its
    // full length it would give 8.
    EXPECT_FLOAT_EQ(moved.GetDistanceToPoint({0, 0, 0}), 2.0f);
}
