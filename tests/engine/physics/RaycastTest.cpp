/*
 * Checks ray queries on a physics world: the nearest hit, the list of hits, and the limits set by
 * distance and layer mask. The fixture tests place a few colliders and compare with distances
 * worked out by hand. The grid test instead fills scenes with pseudo-random colliders and compares
 * the world's answers with a plain loop over the colliders themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace orc {
namespace {

using test::PhysicsScene;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Inheriting the scene lets test bodies call Sphere, Box and physics() directly. GoogleTest builds
// a new fixture per test, so no collider carries over from one to the next.
class RaycastTest : public ::testing::Test, protected PhysicsScene {};

TEST_F(RaycastTest, FirstHitIsTheNearestWhateverTheOrderOfCreation) {
    // Created far to near, so neither creation order nor cell order gives the answer.
    SphereCollider& far = Sphere({80, 0, 0}, 1);
    BoxCollider& middle = Box({40, 0, 0}, {2, 2, 2});
    SphereCollider& near = Sphere({12, 0, 0}, 1);
    const Ray ray({0, 0, 0}, {1, 0, 0});

    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(ray, 1000, LayerMask::kEverything, hit));
    EXPECT_EQ(hit.collider, &near);
    // The centre at 12 less the radius of 1.
    EXPECT_NEAR(hit.distance, 11, 1e-4f);
    ExpectNear(hit.point, {11, 0, 0});
    ExpectNear(hit.normal, {-1, 0, 0});
    EXPECT_EQ(hit.transform(), &near.transform());

    // The same ray must now pass through to the box, whose near face is at 40 - 1 = 39, without a
    // world step in between.
    near.gameObject().SetActive(false);
    ASSERT_TRUE(physics().Raycast(ray, 1000, LayerMask::kEverything, hit));
    EXPECT_EQ(hit.collider, &middle);
    EXPECT_NEAR(hit.distance, 39, 1e-4f);

    // far was created before middle, so this order can only come from distance: 39, then 80 - 1 =
    // 79. The inactive sphere is left out.
    const auto all = physics().RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, &middle);
    EXPECT_EQ(all[1].collider, &far);
    EXPECT_NEAR(all[1].distance, 79, 1e-4f);
}

TEST_F(RaycastTest, MaxDistanceAndLayerMaskLimitTheHit) {
    SphereCollider& wall = Sphere({0, 0, 10}, 1, 0);
    SphereCollider& mob = Sphere({0, 0, 20}, 1, 11);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    struct Case {
        float maxDistance;
        std::uint32_t mask;
        Collider* expected;
    };
    // The wall's surface is at 10 - 1 = 9, so a reach of 9 still hits and 8.99 does not. Mask 2048
    // is bit 11, the mob's layer, so the ray ignores the wall and needs a reach of 19. A negative
    // or NaN reach finds nothing.
    const Case cases[] = {
        {100, LayerMask::kEverything, &wall},
        {9.0f, LayerMask::kEverything, &wall},
        {8.99f, LayerMask::kEverything, nullptr},
        {100, 2048, &mob},
        {18.5f, 2048, nullptr},
        {100, 1u << 8, nullptr},
        {-1, LayerMask::kEverything, nullptr},
        {NAN, LayerMask::kEverything, nullptr},
    };
    for (const Case& c : cases) {
        const auto hit = physics().Raycast(ray, c.maxDistance, c.mask);
        EXPECT_EQ(hit ? hit->collider : nullptr, c.expected) << c.maxDistance << " mask " << c.mask;
    }
    EXPECT_EQ(physics().RaycastAll(ray, 15).size(), 1u);
    // A direction written by hand need not be unit length: distances stay world distances.
    Ray longHand;
    longHand.direction = {0, 0, 5};
    // With a direction of length 5 the wall's surface lies at ray parameter 9 / 5 = 1.8. Both the
    // 9.5 limit and the reported distance must be in world units instead.
    const auto scaled = physics().Raycast(longHand, 9.5f);
    ASSERT_TRUE(scaled);
    EXPECT_FLOAT_EQ(scaled->distance, 9);
    // A miss leaves the caller's hit untouched.
    RaycastHit kept;
    kept.distance = 42;
    // At y = 5 the ray passes 4 above the tops of both spheres.
    EXPECT_FALSE(physics().Raycast(Ray({0, 5, 0}, {0, 0, 1}), 100, LayerMask::kEverything, kept));
    EXPECT_EQ(kept.distance, 42);
}

TEST_F(RaycastTest, LongSlantedRaysWalkTheCellsTheyCross) {
    // A camera high above the field taps far away, the way a phone looks at the battlefield.
    BoxCollider& ground = Box({0, -0.5f, 0}, {2000, 1, 2000}, 8);
    SphereCollider& mob = Sphere({-63.5f, 1, 91.2f}, 1.2f, 11);
    const Vec3 eye{40, 60, -40};
    const Ray towardMob(eye, mob.transform().Position() - eye);
    auto hit = physics().Raycast(towardMob, PhysicsWorld::kUnlimited, LayerMask::Of({8, 11}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &mob);
    // Aimed at the centre, the ray enters one radius before it. The wider tolerance allows for
    // rounding over a path of about 177 units.
    EXPECT_NEAR(hit->distance, Distance(eye, mob.transform().Position()) - 1.2f, 1e-2f);

    // Beside the mob the ray carries on to the ground.
    const Ray besideMob(eye, Vec3{-60, 0, 80} - eye);
    hit = physics().Raycast(besideMob);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &ground);
    // The slab is 1 thick around y = -0.5, so its top face is at y = 0, where the ray was aimed.
    ExpectNear(hit->point, {-60, 0, 80}, 1e-2f);
    ExpectNear(hit->normal, {0, 1, 0});

    // Straight down, and from below the ground pointing up (inside-start does not hit).
    hit = physics().Raycast(Ray({-63.5f, 30, 91.2f}, {0, -1, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &mob);
    EXPECT_FALSE(physics().Raycast(Ray({5, -0.5f, 5}, {0, 1, 0}), 0.4f));
}

// Nearest-first must agree with testing every collider, whatever cells the ray crosses.
TEST(RaycastGrid, AgreesWithTestingEveryCollider) {
    for (float cellSize : {1.0f, 4.0f, 9.0f}) {
        PhysicsScene scene;
        scene.physics().SetCellSize(cellSize);
        // Reseeded for each cell size, so the same scene and rays are tried against different cell
        // borders, and a failure can be repeated.
        std::uint32_t seed = 777;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and stays below 1.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        auto spot = [&] { return Vec3{next() * 80 - 40, next() * 6 - 3, next() * 80 - 40}; };
        std::vector<Collider*> all;
        for (int i = 0; i < 120; ++i) {
            if (i % 3 == 0)
                all.push_back(&scene.Sphere(spot(), 0.3f + next() * 2));
            if (i % 3 == 1) {
                BoxCollider& b = scene.Box(spot(), {1 + next() * 5, 1 + next() * 3, 1 + next() * 5});
                b.transform().SetRotation(Quat::Euler(next() * 90, next() * 360, 0));
                all.push_back(&b);
            }
            if (i % 3 == 2)
                all.push_back(&scene.Capsule(spot(), 0.4f + next(), 2 + next() * 4));
        }
        int hits = 0;
        for (int q = 0; q < 400; ++q) {
            // Starts are spread 1.5 times wider than the colliders' centres, so some rays begin
            // outside the field and some within it.
            const Vec3 from = spot() * 1.5f;
            const Ray ray(from, spot() - from);
            const float reach = q % 4 == 0 ? 20.0f : PhysicsWorld::kUnlimited;
            Collider* expected = nullptr;
            float best = reach;
            // best shrinks with every accepted hit and is the reach for the next collider. A tie
            // keeps the earlier created collider, while the null check lets a first hit exactly at
            // the reach count.
            for (Collider* c : all) {
                RaycastHit h;
                if (c->Raycast(ray, best, h) && (expected == nullptr || h.distance < best)) {
                    expected = c;
                    best = h.distance;
                }
            }
            const auto hit = scene.physics().Raycast(ray, reach);
            ASSERT_EQ(hit ? hit->collider : nullptr, expected) << "cell " << cellSize << " query " << q;
            if (hit) {
                ++hits;
                EXPECT_NEAR(hit->distance, best, 1e-4f);
            }
            std::size_t expectedAll = 0;
            for (Collider* c : all) {
                RaycastHit h;
                if (c->Raycast(ray, reach, h))
                    ++expectedAll;
            }
            ASSERT_EQ(scene.physics().RaycastAll(ray, reach).size(), expectedAll) << "query " << q;
        }
        EXPECT_GT(hits, 50);  // the table is not all misses
    }
}

}  // namespace
}  // namespace orc
