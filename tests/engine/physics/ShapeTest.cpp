/*
 * Tests the geometry alone, with no world or collider objects: sphere overlap, bounds and ray
 * entry for WorldShape, and ray and distance queries for Plane. The Make helpers fill in the
 * fields a shape kind needs, and tables pair shapes with results worked out by hand. Touching
 * counts as overlap, a surface exactly at the ray's reach counts as hit, and a ray starting inside
 * a shape does not hit it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Plane.h"
#include "engine/physics/WorldShape.h"

namespace orc {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

WorldShape MakeSphere(Vec3 c, float r) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.centre = c;
    s.radius = r;
    return s;
}

// half is measured from the centre, so {1, 1, 1} makes a box 2 wide.
WorldShape MakeBox(Vec3 c, Vec3 half, Quat rot = {}) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.centre = c;
    s.halfExtents = half;
    s.rotation = rot;
    return s;
}

// a and b are the ends of the inner segment, not the tips. The caps add r beyond them: from y = 0
// to 4 with r = 0.5, the capsule spans -0.5 to 4.5.
WorldShape MakeCapsule(Vec3 a, Vec3 b, float r) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.a = a;
    s.b = b;
    s.centre = (a + b) * 0.5f;
    s.radius = r;
    return s;
}

TEST(WorldShape, SphereOverlapCountsTouchingAndRejectsGaps) {
    struct Case {
        const char* what;
        WorldShape shape;
        Vec3 centre;
        float radius;
        bool expected;
    };
    const Quat turned = Quat::AngleAxis(45, Vec3::Up());
    // From (1.5, 1.5) the nearest box edge is at (1, 1), sqrt(0.5) = 0.707 away, so radius 0.6
    // misses and 0.71 reaches. The turned box has a face 1 from its centre along the diagonal; the
    // query centre is 1.556 out, leaving a gap of 0.556, whereas unturned it would be 0.141. Past
    // the capsule's end, 5.1 - 4 = 1.1 exceeds the summed radii of 1, but 4.9 - 4 = 0.9 does not.
    const Case cases[] = {
        {"spheres touching", MakeSphere({0, 0, 0}, 1), {3, 0, 0}, 2, true},
        {"spheres apart", MakeSphere({0, 0, 0}, 1), {3.01f, 0, 0}, 2, false},
        {"box face", MakeBox({0, 0, 0}, {1, 1, 1}), {1.5f, 0, 0}, 0.5f, true},
        {"box corner gap", MakeBox({0, 0, 0}, {1, 1, 1}), {1.5f, 1.5f, 0}, 0.6f, false},
        {"box corner reach", MakeBox({0, 0, 0}, {1, 1, 1}), {1.5f, 1.5f, 0}, 0.71f, true},
        {"inside box", MakeBox({5, 0, 5}, {1, 1, 1}), {5, 0, 5}, 0.01f, true},
        // Turned 45 degrees the corner points along +x, out to sqrt(2).
        {"turned box corner", MakeBox({0, 0, 0}, {1, 1, 1}, turned), {1.8f, 0, 0}, 0.4f, true},
        {"turned box, unturned would hit",
         MakeBox({0, 0, 0}, {1, 1, 1}, turned),
         {1.1f, 0, 1.1f},
         0.3f,
         false},
        {"capsule side", MakeCapsule({0, 0, 0}, {0, 4, 0}, 0.5f), {1, 2, 0}, 0.5f, true},
        {"capsule past the end", MakeCapsule({0, 0, 0}, {0, 4, 0}, 0.5f), {0, 5.1f, 0}, 0.5f, false},
        {"capsule end cap", MakeCapsule({0, 0, 0}, {0, 4, 0}, 0.5f), {0, 4.9f, 0}, 0.5f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shape.OverlapsSphere(c.centre, c.radius), c.expected) << c.what;
}

TEST(WorldShape, BoundsEncloseTurnedShapes) {
    // A quarter turn about the up axis swaps the x and z half extents, so {1, 1, 2} becomes {2, 1,
    // 1}.
    const Aabb box = MakeBox({0, 0, 0}, {1, 1, 2}, Quat::AngleAxis(90, Vec3::Up())).Bounds();
    ExpectNear(box.min, {-2, -1, -1});
    ExpectNear(box.max, {2, 1, 1});
    // The bounds of the two segment ends, widened by the radius of 1 on every side.
    const Aabb capsule = MakeCapsule({0, 0, 0}, {3, 4, 0}, 1).Bounds();
    ExpectNear(capsule.min, {-1, -1, -1});
    ExpectNear(capsule.max, {4, 5, 1});
}

TEST(WorldShape, RaycastGivesEntryDistanceAndNormal) {
    struct Case {
        const char* what;
        WorldShape shape;
        Ray ray;
        bool hits;
        float distance;
        Vec3 normal;
    };
    // Distances run to the first surface: 10 - 2 = 8 for the sphere, 5 - 1 = 4 for both capsule
    // hits. A box of zero height must still be hit, since flat ground is one. The capsule miss
    // passes at y = 3.2, just over the cap's tip at 2 + 1 = 3.
    const Case cases[] = {
        {"sphere front", MakeSphere({0, 0, 10}, 2), Ray({0, 0, 0}, {0, 0, 1}), true, 8, {0, 0, -1}},
        {"sphere grazing miss", MakeSphere({0, 2.01f, 10}, 2), Ray({0, 0, 0}, {0, 0, 1}), false, 0, {}},
        {"sphere behind", MakeSphere({0, 0, -10}, 2), Ray({0, 0, 0}, {0, 0, 1}), false, 0, {}},
        {"box top from above",
         MakeBox({0, 0, 0}, {2, 0.5f, 2}),
         Ray({1, 10, 1}, {0, -1, 0}),
         true,
         9.5f,
         {0, 1, 0}},
        {"flat box (ground)",
         MakeBox({0, 0, 0}, {50, 0, 50}),
         Ray({3, 20, -4}, {0, -1, 0}),
         true,
         20,
         {0, 1, 0}},
        {"turned box face",
         MakeBox({10, 0, 0}, {1, 1, 1}, Quat::AngleAxis(90, Vec3::Up())),
         Ray({0, 0, 0}, {1, 0, 0}),
         true,
         9,
         {-1, 0, 0}},
        {"capsule body",
         MakeCapsule({5, -2, 0}, {5, 2, 0}, 1),
         Ray({0, 0, 0}, {1, 0, 0}),
         true,
         4,
         {-1, 0, 0}},
        {"capsule cap along axis",
         MakeCapsule({0, 0, 5}, {0, 0, 9}, 1),
         Ray({0, 0, 0}, {0, 0, 1}),
         true,
         4,
         {0, 0, -1}},
        {"capsule miss beside",
         MakeCapsule({5, -2, 0}, {5, 2, 0}, 1),
         Ray({0, 3.2f, 0}, {1, 0, 0}),
         false,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float distance = -1;
        Vec3 normal{};
        const bool hit = c.shape.Raycast(c.ray, 1000, distance, normal);
        EXPECT_EQ(hit, c.hits) << c.what;
        // Distance and normal mean something only for a hit, so a wrong hit flag is reported once,
        // without follow-on failures.
        if (hit && c.hits) {
            EXPECT_NEAR(distance, c.distance, 1e-3f) << c.what;
            ExpectNear(normal, c.normal, 1e-3f);
        }
    }
}

TEST(WorldShape, RaysFromInsideOrBeyondReachDoNotHit) {
    // The three shapes all reach 2 along x at y = 0, so from x = -10 the surface is 8 away: a
    // reach of 8 hits and 7.9 falls short.
    const WorldShape shapes[] = {MakeSphere({0, 0, 0}, 2), MakeBox({0, 0, 0}, {2, 2, 2}),
                                 MakeCapsule({0, -1, 0}, {0, 1, 0}, 2)};
    for (const WorldShape& s : shapes) {
        float d = 0;
        Vec3 n{};
        EXPECT_FALSE(s.Raycast(Ray({0.5f, 0, 0}, {1, 0, 0}), 100, d, n)) << static_cast<int>(s.kind);
        EXPECT_TRUE(s.Raycast(Ray({-10, 0, 0}, {1, 0, 0}), 8.0f, d, n)) << static_cast<int>(s.kind);
        EXPECT_FALSE(s.Raycast(Ray({-10, 0, 0}, {1, 0, 0}), 7.9f, d, n)) << static_cast<int>(s.kind);
        EXPECT_FALSE(s.Raycast(Ray({-10, 0, 0}, {0, 0, 0}), 100, d, n)) << "zero direction";
    }
}

TEST(Plane, RaycastReportsEntryAheadOnly) {
    const Plane ground(Vec3::Up(), Vec3{0, 2, 0});
    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray({0, 12, 0}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 10);
    const Ray slanted({0, 12, 0}, {1, -1, 0});
    ASSERT_TRUE(ground.Raycast(slanted, enter));
    // Checking the point rather than enter keeps this independent of the direction's length:
    // falling 10 at 45 degrees also moves 10 along x.
    ExpectNear(slanted.GetPoint(enter), {10, 2, 0});

    EXPECT_FALSE(ground.Raycast(Ray({0, 12, 0}, {0, 1, 0}), enter));  // pointing away
    // enter is written even when the result is false: negative for a plane behind the ray, 0 for a
    // parallel one. Callers must go by the return value.
    EXPECT_FLOAT_EQ(enter, -10);
    EXPECT_FALSE(ground.Raycast(Ray({0, 12, 0}, {1, 0, 0}), enter));  // parallel
    EXPECT_EQ(enter, 0);

    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 7, 1}), 5);
    ExpectNear(ground.ClosestPointOnPlane({5, 7, 1}), {5, 2, 1});
    // The edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0). The order of the points
    // decides which way the normal faces.
    ExpectNear(Plane::FromPoints({0, 0, 0}, {0, 0, 1}, {1, 0, 0}).normal, {0, 1, 0});
}

}  // namespace
}  // namespace orc
