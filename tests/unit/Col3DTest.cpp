#include "Col3D/Col3D.h"
#include "tests/support/ExplanationCheck.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Col3D;
using DMath::Vec3Make;

OrientedBox Box(Vec3 centre, Vec3 axis1, Vec3 axis2, float size1, float size2, float size3) {
    OrientedBox box{};
    MakeOrientedBox(centre, axis1, axis2, size1, size2, size3, box);
    return box;
}

OrientedBox Cube(float x) {
    return Box({x, 0, 0}, {1, 0, 0}, {0, 0, 1}, 1, 1, 1);
}

TEST(Spheres, OverlapIsStrict) {
    struct Case {
        Sphere a, b;
        bool collide;
    };
    const Case cases[] = {
        {{{0, 0, 0}, 1}, {{2, 0, 0}, 1}, false}, // touching
        {{{0, 0, 0}, 1}, {{1.999f, 0, 0}, 1}, true},
        {{{1, 2, 3}, 0.5f}, {{1, 2, 3}, 0.5f}, true}, // an identical copy
        {{{1, 2, 3}, 0}, {{1, 2, 3}, 0}, false},      // two points
        {{{0, 0, 0}, 2}, {{3, 4, 0}, 3}, false},      // 5 apart
        {{{0, 0, 0}, 2}, {{3, 4, 0}, 3.5f}, true},
        {{{0, 0, 0}, 1}, {{50, 0, 0}, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpheresCollide(c.a, c.b), c.collide) << c.b.Centre.x;
        EXPECT_EQ(SpheresCollide(c.b, c.a), c.collide) << c.b.Centre.x;
        EXPECT_EQ(ExplanationCheck::Mismatch(c.a, c.b), "") << c.b.Centre.x;
        EXPECT_EQ(ExplanationCheck::Mismatch(c.b, c.a), "") << c.b.Centre.x;
    }
}

TEST(Planes, DistanceAndUnnormalisedNormals) {
    Plane plane{};
    MakePlane({0, 2, 0}, {0, 3, 0}, plane);
    EXPECT_EQ(plane.Normal.y, 3); // kept as given
    EXPECT_EQ(plane.D, -6);
    EXPECT_EQ(PlaneDistance({5, 4, -1}, plane), 6); // scaled by the normal's length

    Plane zero{};
    MakePlane({1, 2, 3}, {0, 0, 0}, zero);
    EXPECT_EQ(zero.D, 0);
    EXPECT_EQ(ClassifyBox(zero, Cube(0)), -1);
}

TEST(Boxes, ClassifyByCornersBeyondTheBand) {
    Plane plane{};
    MakePlane({0, 0, 0}, {1, 0, 0}, plane);
    struct Case {
        OrientedBox box;
        int32_t side;
    };
    const Case cases[] = {
        {Box({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 1), -1},   // flat, in the plane
        {Box({0.5f, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1, 1), 1}, // in front, touching
        {Box({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1, 1), 0},    // across
        {Box({-3, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1, 1), -1},  // behind
        {Box({0.50005f, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0001f, 1, 1), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyBox(plane, c.box), c.side) << c.box.Corners[0].x;
    }
}

TEST(Boxes, FacePlaneTest) {
    const float root2 = std::sqrt(2.0f);
    const OrientedBox tilted = Box({0, 0, 0}, {1, 0, 0}, {0, 1 / root2, 1 / root2}, 2, 2, 2);
    struct Case {
        const char* name;
        OrientedBox a, b;
        bool collide;
    };
    const Case cases[] = {
        {"half overlapping cubes", Cube(0), Cube(0.5f), true},
        {"touching faces", Cube(0), Cube(1), false},
        {"apart", Cube(0), Cube(1.5f), false},
        {"within the band", Cube(0), Cube(0.99995f), false},
        {"an exact copy", Cube(0.25f), Cube(0.25f), true},
        // No face plane lies between the two nearest edges: the face test keeps them together.
        {"edge against edge", tilted,
         Box({0, 3.33f, 0}, {1 / root2, 1 / root2, 0}, {0, 0, 1}, 2, 2, 2), true},
        {"edge against edge, apart", tilted,
         Box({0, 3.9f, 0}, {1 / root2, 1 / root2, 0}, {0, 0, 1}, 2, 2, 2), false},
        {"a flat box inside", Cube(0), Box({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.5f, 0.5f, 0), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrientedBoxesCollide(c.a, c.b), c.collide) << c.name;
        EXPECT_EQ(OrientedBoxesCollide(c.b, c.a), c.collide) << c.name << ", swapped";
        EXPECT_EQ(ExplanationCheck::Mismatch(c.a, c.b), "") << c.name;
        EXPECT_EQ(ExplanationCheck::Mismatch(c.b, c.a), "") << c.name << ", swapped";
    }
}

TEST(Explanations, SpatialFigures) {
    // The distance is the 32-bit Vec3Distance, the sum stays in double precision.
    const SpheresExplanation touching = ExplainSpheresCollide({{0, 0, 0}, 1}, {{2, 0, 0}, 1});
    ASSERT_EQ(touching.Count, 1);
    EXPECT_EQ(touching.Steps[0].Distance, 2.0f);
    EXPECT_EQ(touching.Steps[0].RadiusSum, 2.0);
    EXPECT_FALSE(touching.Steps[0].Holds);
    EXPECT_TRUE(touching.Steps[0].Touching);
    EXPECT_FALSE(touching.Collide);
    const SpheresExplanation fine = ExplainSpheresCollide({{0, 0, 0}, 0.1f}, {{0.3f, 0, 0}, 0.2f});
    EXPECT_EQ(fine.Steps[0].Distance, 0.3f);
    EXPECT_EQ(fine.Steps[0].RadiusSum, static_cast<double>(0.1f) + static_cast<double>(0.2f));
    EXPECT_FALSE(fine.Steps[0].Touching);

    // Cubes touching at x = 0.5: plane 0 of the first (+x) faces the second, is tried first and
    // separates them at once, the second's touching corners in the tolerance band.
    const OrientedBoxesExplanation faces = ExplainOrientedBoxesCollide(Cube(0), Cube(1));
    ASSERT_EQ(faces.Count, 1);
    EXPECT_FALSE(faces.Collide);
    const FacePlaneStep& plane0 = faces.Steps[0];
    EXPECT_EQ(plane0.Owner, DMath::Whose::First);
    EXPECT_EQ(plane0.Plane, 0);
    EXPECT_EQ(plane0.Normal.x, 1);
    EXPECT_EQ(plane0.D, -0.5f);
    for (int k = 0; k < 8; ++k) {
        // Bit 0 of a corner's number picks the -x side of its cube.
        EXPECT_EQ(plane0.FirstDistances[k], (k & 1) == 0 ? 0.0f : -1.0f) << k;
        EXPECT_EQ(plane0.SecondDistances[k], (k & 1) == 0 ? 1.0f : 0.0f) << k;
    }
    EXPECT_EQ(plane0.FirstSide, -1);
    EXPECT_EQ(plane0.SecondSide, 1);
    EXPECT_TRUE(plane0.Holds);
    EXPECT_TRUE(plane0.Touching);

    // Overlapping by half: no plane separates them, and the test tries all twelve.
    const OrientedBoxesExplanation overlapping = ExplainOrientedBoxesCollide(Cube(0), Cube(0.5f));
    ASSERT_EQ(overlapping.Count, FacePlaneCount);
    EXPECT_EQ(overlapping.Steps[0].Owner, DMath::Whose::First);
    EXPECT_EQ(overlapping.Steps[0].Plane, 0);
    EXPECT_EQ(overlapping.Steps[0].SecondSide, 0);
    for (const FacePlaneStep& step : overlapping.Steps) {
        EXPECT_FALSE(step.Holds);
    }
    EXPECT_TRUE(overlapping.Collide);
}

void ExpectEqual(Vec3 a, Vec3 b, const char* what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

TEST(Boxes, MadeBoxesFollowTheLayout) {
    // r1 = 0 in the crate scene: A = (0, 1, 0), B = (0, 0, 1), G = (1, 0, 0).
    const OrientedBox box = Box({1, 3, -2}, {0, 1, 0}, {0, 0, 1}, 0.5f, 0.25f, 0.75f);
    ExpectEqual(box.Planes[0].Normal, {0, 1, 0}, "plane 0");
    ExpectEqual(box.Planes[1].Normal, {0, -1, 0}, "plane 1");
    ExpectEqual(box.Planes[4].Normal, {1, 0, 0}, "plane 4");
    ExpectEqual(box.Planes[5].Normal, {-1, 0, 0}, "plane 5");
    EXPECT_EQ(box.Planes[0].D, -3.25f);
    ExpectEqual(box.Corners[0], {1.375f, 3.25f, -1.875f}, "corner 0");
    ExpectEqual(box.Corners[7], {0.625f, 2.75f, -2.125f}, "corner 7");

    // Every corner lies on three of the box's own planes, within the tolerance.
    const OrientedBox turned =
        Box({0.3f, 3, -1.7f}, {0.6f, 0.2254f, 0}, {0, 0, 1}, 0.9f, 0.4f, 0.7f);
    for (int k = 0; k < 8; ++k) {
        int onPlanes = 0;
        for (const Plane& plane : turned.Planes) {
            const float t = PlaneDistance(turned.Corners[k], plane);
            EXPECT_LE(t, 0.0001) << "corner " << k;
            onPlanes += std::fabs(t) <= 0.0001 ? 1 : 0;
        }
        EXPECT_EQ(onPlanes, 3) << "corner " << k;
    }
}

TEST(Boxes, DegenerateAxesAndSizes) {
    // axis1 = axis2: G is zero, planes 4 and 5 have the zero normal, corner k is corner k + 4.
    const OrientedBox flat = Box({1, 2, 3}, {1, 1, 0}, {1, 1, 0}, 1, 2, 3);
    ExpectEqual(flat.Planes[4].Normal, {0, 0, 0}, "plane 4");
    EXPECT_EQ(flat.Planes[4].D, 0);
    EXPECT_EQ(flat.Planes[5].D, 0);
    for (int k = 0; k < 4; ++k) {
        ExpectEqual(flat.Corners[k], flat.Corners[k + 4], "corner pair");
    }

    // A zero-size box is one point: its opposite planes pass through it with opposite normals.
    const OrientedBox point = Box({1, 2, 3}, {1, 0, 0}, {0, 1, 0}, 0, 0, 0);
    for (const Vec3& corner : point.Corners) {
        ExpectEqual(corner, {1, 2, 3}, "corner");
    }
    EXPECT_EQ(point.Planes[0].D, -point.Planes[1].D);
    EXPECT_TRUE(OrientedBoxesCollide(point, Box({1, 2, 3}, {1, 0, 0}, {0, 1, 0}, 1, 1, 1)));
    EXPECT_FALSE(OrientedBoxesCollide(point, Box({3, 2, 3}, {1, 0, 0}, {0, 1, 0}, 1, 1, 1)));

    // A zero axis normalises to the zero vector.
    const OrientedBox noAxis = Box({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, 1, 1, 1);
    ExpectEqual(noAxis.Planes[0].Normal, {0, 0, 0}, "plane 0");
    ExpectEqual(noAxis.Planes[4].Normal, {0, 0, 0}, "plane 4");
}

} // namespace
