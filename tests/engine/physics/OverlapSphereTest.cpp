#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace orc {
namespace {

using test::PhysicsScene;

bool Contains(const std::vector<Collider*>& hits, const Collider* c) {
    return std::find(hits.begin(), hits.end(), c) != hits.end();
}

class OverlapSphereTest : public ::testing::Test, protected PhysicsScene {};

TEST_F(OverlapSphereTest, FindsCollidersOnAndAcrossCellBorders) {
    const float cell = physics().CellSize();
    // Centres exactly on a border line, on a corner where four cells meet, and a shape that
    // straddles a border while the query stands wholly in the neighbouring cell.
    SphereCollider& onLine = Sphere({cell, 0, 0.5f * cell}, 0.25f);
    SphereCollider& onCorner = Sphere({-cell, 0, -cell}, 0.25f);
    BoxCollider& straddling = Box({2 * cell, 0, 0.5f * cell}, {0.5f * cell, 1, 1});

    EXPECT_TRUE(Contains(physics().OverlapSphere({cell - 0.3f, 0, 0.5f * cell}, 0.1f), &onLine));
    EXPECT_TRUE(Contains(physics().OverlapSphere({cell + 0.3f, 0, 0.5f * cell}, 0.1f), &onLine));
    for (Vec3 probe : {Vec3{-cell - 0.3f, 0, -cell - 0.3f}, Vec3{-cell + 0.3f, 0, -cell + 0.3f},
                       Vec3{-cell - 0.3f, 0, -cell + 0.3f}, Vec3{-cell + 0.3f, 0, -cell - 0.3f}}) {
        EXPECT_TRUE(Contains(physics().OverlapSphere(probe, 0.2f), &onCorner)) << probe.x << "," << probe.z;
    }
    // The box reaches a quarter cell past its centre cell's left border into the cell before.
    EXPECT_TRUE(Contains(physics().OverlapSphere({1.8f * cell, 0, 0.5f * cell}, 0.01f), &straddling));
    // A query sphere that reaches into a cell from the next one.
    SphereCollider& deepInCell = Sphere({3.1f * cell, 0, 0.5f * cell}, 0.05f);
    EXPECT_TRUE(Contains(physics().OverlapSphere({2.9f * cell, 0, 0.5f * cell}, 0.3f * cell), &deepInCell));
}

TEST_F(OverlapSphereTest, LargeColliderIsReportedOnce) {
    // Spans many cells (and, at 1 km, far more than a grid cell list would hold).
    BoxCollider& plaza = Box({0, 0, 0}, {60, 1, 60});
    BoxCollider& terrain = Box({0, -1, 0}, {1000, 0.5f, 1000});
    const auto hits = physics().OverlapSphere({0, 0, 0}, 40);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), &plaza), 1);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), &terrain), 1);
    EXPECT_EQ(hits.size(), 2u);
    // Far from the plaza the terrain is still found.
    EXPECT_EQ(physics().OverlapSphere({400, 0, -400}, 1), std::vector<Collider*>{&terrain});
}

TEST_F(OverlapSphereTest, NeverWritesPastTheBuffer) {
    std::vector<SphereCollider*> mobs;
    for (int i = 0; i < 30; ++i)
        mobs.push_back(&Sphere({0.1f * static_cast<float>(i), 0, 0}, 0.5f, 11));
    Collider* const sentinel = mobs.back();
    std::array<Collider*, 26> storage;
    storage.fill(sentinel);
    // The buffer is the first 25 slots; the 26th must survive.
    storage[25] = nullptr;
    EXPECT_EQ(physics().OverlapSphere({1, 0, 0}, 3.5f, 2048, storage.data(), 25), 25);
    EXPECT_EQ(storage[25], nullptr);
    // The 25 kept are the 25 oldest, in order.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(storage[static_cast<std::size_t>(i)], mobs[static_cast<std::size_t>(i)]);

    std::array<Collider*, 20> hits{};
    EXPECT_EQ(physics().OverlapSphere({1, 0, 0}, 3.5f, 2048, hits), 20);
    EXPECT_EQ(physics().OverlapSphere({1, 0, 0}, 3.5f, 2048, hits.data(), 0), 0);
    EXPECT_EQ(physics().OverlapSphere({1, 0, 0}, 3.5f, 2048, hits.data(), -3), 0);
    EXPECT_EQ(physics().OverlapSphere({1, 0, 0}, 3.5f, 2048, nullptr, 5), 0);
    // Fewer hits than room: the count says how many slots were written.
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 0.05f, 2048, hits), 6);
}

TEST_F(OverlapSphereTest, OnlyActiveEnabledLiveCollidersOnMaskedLayersCount) {
    SphereCollider& inactive = Sphere({0, 0, 0}, 1);
    SphereCollider& disabled = Sphere({0, 0, 0}, 1);
    SphereCollider& underInactiveParent = Sphere({0, 0, 0}, 1);
    SphereCollider& destroyed = Sphere({0, 0, 0}, 1);
    SphereCollider& componentDestroyed = Sphere({0, 0, 0}, 1);
    SphereCollider& live = Sphere({0, 0, 0}, 1);
    GameObject& parent = world.CreateObject("parent");
    underInactiveParent.transform().SetParent(&parent.transform());

    inactive.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    parent.SetActive(false);
    world.Destroy(destroyed.gameObject());  // still there until the frame ends
    world.Destroy(componentDestroyed);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 1), std::vector<Collider*>{&live});
    EXPECT_EQ(physics().ColliderCount(), 3);  // the destroyed pair leaves at the end of the frame
    world.Step(0.016);
    EXPECT_EQ(physics().ColliderCount(), 1);

    // Coming back counts again.
    inactive.gameObject().SetActive(true);
    disabled.SetEnabled(true);
    parent.SetActive(true);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 1).size(), 4u);

    // A collider added to an inactive object joins only when the object wakes.
    GameObject& sleeper = world.CreateObject("sleeper");
    sleeper.SetActive(false);
    auto* late = sleeper.AddComponent<SphereCollider>(1.0f);
    EXPECT_FALSE(Contains(physics().OverlapSphere({0, 0, 0}, 1), late));
    sleeper.SetActive(true);
    EXPECT_TRUE(Contains(physics().OverlapSphere({0, 0, 0}, 1), late));
}

TEST_F(OverlapSphereTest, LayerMaskSelectsLayers) {
    SphereCollider& terrain = Sphere({0, 0, 0}, 1, 8);
    SphereCollider& enemy = Sphere({0, 0, 0}, 1, 11);
    SphereCollider& defaultLayer = Sphere({0, 0, 0}, 1, 0);
    SphereCollider& top = Sphere({0, 0, 0}, 1, 31);
    struct Case {
        std::uint32_t mask;
        std::vector<Collider*> expected;
    };
    const Case cases[] = {
        {2048, {&enemy}},
        {LayerMask::Of({8, 11}), {&terrain, &enemy}},
        {1, {&defaultLayer}},
        {1u << 31, {&top}},
        {LayerMask::kEverything, {&terrain, &enemy, &defaultLayer, &top}},
        {LayerMask::kNothing, {}},
        {256 | 1, {&terrain, &defaultLayer}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 2, c.mask), c.expected) << c.mask;

    // The layer is read at query time.
    enemy.gameObject().SetLayer(8);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 2, 2048), std::vector<Collider*>{});
}

TEST_F(OverlapSphereTest, MovedCollidersAreFoundWhereTheyAreNow) {
    SphereCollider& soldier = Sphere({0, 0, 0}, 0.5f);
    ASSERT_EQ(physics().OverlapSphere({0, 0, 0}, 1).size(), 1u);

    // Moved far, without a frame in between.
    soldier.transform().SetPosition({137, 0, -52});
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 1).empty());
    EXPECT_EQ(physics().OverlapSphere({137, 0, -52}, 1), std::vector<Collider*>{&soldier});

    // Moved by its parent.
    GameObject& squad = world.CreateObject("squad");
    soldier.transform().SetParent(&squad.transform());
    squad.transform().SetPosition({-40, 0, 0});
    EXPECT_EQ(physics().OverlapSphere({97, 0, -52}, 1), std::vector<Collider*>{&soldier});
    squad.transform().SetRotation(Quat::AngleAxis(180, Vec3::Up()));
    EXPECT_EQ(physics().OverlapSphere({-40 - 137, 0, 52}, 1), std::vector<Collider*>{&soldier});
    squad.transform().SetLocalScale({4, 4, 4});  // the sphere grows to radius 2, and moves out
    EXPECT_EQ(physics().OverlapSphere({-40 - 4 * 137 + 2.5f, 0, 4 * 52}, 1),
              std::vector<Collider*>{&soldier});

    // Reshaped.
    soldier.transform().SetParent(nullptr, false);
    soldier.transform().SetPosition({0, 0, 0});
    soldier.SetRadius(30);
    EXPECT_EQ(physics().OverlapSphere({29, 0, 0}, 0.5f), std::vector<Collider*>{&soldier});
    soldier.SetCenter({0, 0, 100});
    EXPECT_TRUE(physics().OverlapSphere({29, 0, 0}, 0.5f).empty());
    EXPECT_EQ(physics().OverlapSphere({0, 0, 129}, 0.5f), std::vector<Collider*>{&soldier});
}

TEST_F(OverlapSphereTest, CollidersLeftBehindByAQueryOfOtherLayersAreFoundWhereTheyAreNow) {
    // A query brings only its mask's layers up to date. The soldier (layer 0) moves while only the
    // enemies' layer (11) is asked for; whichever way it is asked for next, it must be where it is.
    struct Case {
        const char* what;
        std::vector<Collider*> (*ask)(PhysicsScene& scene, Vec3 at);
    };
    const Case cases[] = {
        {"an overlap on its layer",
         [](PhysicsScene& s, Vec3 at) { return s.physics().OverlapSphere(at, 0.1f, LayerMask::Of({0})); }},
        {"an overlap on every layer",
         [](PhysicsScene& s, Vec3 at) { return s.physics().OverlapSphere(at, 0.1f); }},
        {"a ray on its layer",
         [](PhysicsScene& s, Vec3 at) {
             std::vector<Collider*> hits;
             if (const auto hit =
                     s.physics().Raycast(Ray({at.x, 50, at.z}, {0, -1, 0}), 100, LayerMask::Of({0})))
                 hits.push_back(hit->collider);
             return hits;
         }},
        {"an overlap on the enemies' layer after the soldier joined it",
         [](PhysicsScene& s, Vec3 at) {
             s.objects.front()->SetLayer(11);  // the enemies' layer is up to date already
             return s.physics().OverlapSphere(at, 0.1f, LayerMask::Of({11}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScene scene;
        SphereCollider& soldier = scene.Sphere({0, 0, 0}, 0.5f, 0);
        scene.objects.push_back(&soldier.gameObject());
        SphereCollider& enemy = scene.Sphere({10, 0, 0}, 0.5f, 11);
        ASSERT_EQ(scene.physics().OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
        for (int step = 1; step <= 3; ++step) {
            const float x = static_cast<float>(step);
            soldier.transform().SetPosition({0, 0, 20 * x});
            enemy.transform().SetPosition({10, 0, 20 * x});
            ASSERT_EQ(scene.physics().OverlapSphere({10, 0, 20 * x}, 0.1f, LayerMask::Of({11})),
                      std::vector<Collider*>{&enemy});
        }
        EXPECT_TRUE(c.ask(scene, {0, 0, 0}).empty());
        EXPECT_EQ(c.ask(scene, {0, 0, 60}), std::vector<Collider*>{&soldier});
    }
}

TEST_F(OverlapSphereTest, EveryWayOfMovingATransformIsSeen) {
    // Each mutator must tell the index that something moved; a missed one leaves the collider
    // findable only where it used to be. The soldier stands at (0, 0, 30), the parent at (30, 0, 0).
    struct Case {
        const char* what;
        void (*move)(Transform& self, Transform& parent);
        Vec3 expected;
    };
    const Case cases[] = {
        {"SetPosition",
         [](Transform& t, Transform&) {
             t.SetPosition({50, 0, 0});
         },
         {50, 0, 0}},
        {"SetLocalPosition",
         [](Transform& t, Transform&) {
             t.SetLocalPosition({0, 0, 50});
         },
         {0, 0, 50}},
        {"Translate",
         [](Transform& t, Transform&) {
             t.Translate({-50, 0, 0});
         },
         {-50, 0, 30}},
        {"parent SetLocalRotation",
         [](Transform& t, Transform& p) {
             t.SetParent(&p);
             p.SetLocalRotation(Quat::AngleAxis(90, Vec3::Up()));
         },
         {60, 0, 30}},
        {"parent SetLocalEulerAngles",
         [](Transform& t, Transform& p) {
             t.SetParent(&p);
             p.SetLocalEulerAngles({0, 180, 0});
         },
         {60, 0, -30}},
        {"parent RotateAround",
         [](Transform& t, Transform& p) {
             t.SetParent(&p);
             p.RotateAround({30, 0, 10}, Vec3::Up(), 180);
         },
         {60, 0, -10}},
        {"SetParent without keeping the pose",
         [](Transform& t, Transform& p) { t.SetParent(&p, false); },
         {30, 0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScene scene;
        GameObject& parent = scene.world.CreateObject("parent");
        parent.transform().SetPosition({30, 0, 0});
        SphereCollider& soldier = scene.Sphere({0, 0, 30}, 0.5f);
        ASSERT_EQ(scene.physics().OverlapSphere({0, 0, 30}, 0.1f).size(), 1u);
        c.move(soldier.transform(), parent.transform());
        EXPECT_TRUE(scene.physics().OverlapSphere({0, 0, 30}, 0.1f).empty());
        EXPECT_EQ(scene.physics().OverlapSphere(c.expected, 0.1f), std::vector<Collider*>{&soldier});
    }
}

TEST_F(OverlapSphereTest, BadQueriesFindNothing) {
    Sphere({0, 0, 0}, 1);
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, -1).empty());
    EXPECT_TRUE(physics().OverlapSphere({NAN, 0, 0}, 1).empty());
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, INFINITY).empty());
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 0).size(), 1u);  // a point inside counts
    // A collider thrown to infinity is dropped from the index and does not spoil others.
    SphereCollider& lost = Sphere({0, 0, 0}, 1);
    lost.transform().SetPosition({INFINITY, 0, 0});
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 1).size(), 1u);
    lost.transform().SetPosition({1e30f, 0, 1e30f});
    EXPECT_EQ(physics().OverlapSphere({1e30f, 0, 1e30f}, 1e25f).size(), 1u);
}

// The grid must give exactly what testing every collider would, wherever the colliders and
// queries fall relative to the cells, and after everything moved.
TEST(OverlapSphereGrid, AgreesWithTestingEveryCollider) {
    for (float cellSize : {1.0f, 3.0f, 5.0f, 17.0f}) {
        PhysicsScene scene;
        scene.physics().SetCellSize(cellSize);
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        auto spot = [&] { return Vec3{next() * 60 - 30, next() * 4 - 2, next() * 60 - 30}; };
        std::vector<Collider*> all;
        for (int i = 0; i < 150; ++i) {
            const int kind = i % 3;
            if (kind == 0)
                all.push_back(&scene.Sphere(spot(), 0.2f + next() * 2, i % 4));
            if (kind == 1) {
                BoxCollider& b = scene.Box(spot(), {next() * 6, next() * 2, next() * 6}, i % 4);
                b.transform().SetRotation(Quat::AngleAxis(next() * 360, Vec3::Up()));
                all.push_back(&b);
            }
            if (kind == 2) {
                CapsuleCollider& c = scene.Capsule(spot(), 0.3f + next(), 1 + next() * 5, i % 4);
                c.transform().SetRotation(Quat::Euler(next() * 360, next() * 360, 0));
                all.push_back(&c);
            }
        }
        for (int round = 0; round < 3; ++round) {
            for (int q = 0; q < 200; ++q) {
                const Vec3 centre = spot();
                const float radius = next() * 8;
                const std::uint32_t mask = q % 2 == 0 ? LayerMask::kEverything : 0b0101u;
                std::vector<Collider*> expected;
                for (Collider* c : all) {
                    if (LayerMask::Contains(mask, c->gameObject().Layer()) &&
                        c->ComputeWorldShape().OverlapsSphere(centre, radius)) {
                        expected.push_back(c);
                    }
                }
                ASSERT_EQ(scene.physics().OverlapSphere(centre, radius, mask), expected)
                    << "cell " << cellSize << " round " << round << " query " << q;
            }
            for (Collider* c : all)
                c->transform().Translate({next() * 10 - 5, 0, next() * 10 - 5});
        }
    }
}

}  // namespace
}  // namespace orc
