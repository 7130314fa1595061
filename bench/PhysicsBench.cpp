// Physics query costs on a battlefield-sized scene: 5,000 soldier-sized colliders.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace orc {
namespace {

constexpr int kColliders = 5000;
constexpr int kMobLayer = 11;
constexpr std::uint32_t kMobMask = 1u << kMobLayer;
constexpr float kQueryRadius = 4.0f;

struct Field {
    explicit Field(float side) : side(side) {
        std::uint32_t seed = 2024;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < kColliders; ++i) {
            GameObject& o = world->CreateObject("mob");
            o.SetLayer(kMobLayer);
            o.transform().SetPosition({(next() - 0.5f) * side, 0, (next() - 0.5f) * side});
            colliders.push_back(o.AddComponent<SphereCollider>(0.5f));
        }
        for (int i = 0; i < 1024; ++i)
            queries.push_back({(next() - 0.5f) * side, 0, (next() - 0.5f) * side});
        physics().Synchronize();
    }
    PhysicsWorld& physics() { return world->System<PhysicsWorld>(); }
    // Every soldier takes a step, as in one fixed step of a battle.
    void MoveAll(int step) {
        const float dx = (step % 2 == 0) ? 0.05f : -0.05f;
        for (SphereCollider* c : colliders)
            c->transform().Translate({dx, 0, 0.03f});
    }

    float side;
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<SphereCollider*> colliders;
    std::vector<Vec3> queries;
};

void RunOverlap(benchmark::State& state, Field& field) {
    std::array<Collider*, 25> hits{};
    std::size_t q = 0;
    std::int64_t found = 0;
    for (auto _ : state) {
        const int n = field.physics().OverlapSphere(field.queries[q++ & 1023], kQueryRadius, kMobMask, hits);
        found += n;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits_per_query"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}

// 5,000 colliders on a 200 x 200 field, radius-4 queries into a 25-slot buffer.
void BM_OverlapSphere_5000(benchmark::State& state) {
    Field field(200);
    RunOverlap(state, field);
}
BENCHMARK(BM_OverlapSphere_5000);

// The same crowd packed onto 125 x 125, where a radius-4 query finds about 20.
void BM_OverlapSphere_5000_Dense(benchmark::State& state) {
    Field field(125);
    RunOverlap(state, field);
}
BENCHMARK(BM_OverlapSphere_5000_Dense);

// For scale: testing every collider's shape, as a query without an index would.
void BM_OverlapSphere_5000_TestEveryCollider(benchmark::State& state) {
    Field field(200);
    std::size_t q = 0;
    for (auto _ : state) {
        const Vec3 centre = field.queries[q++ & 1023];
        int n = 0;
        for (SphereCollider* c : field.colliders)
            n += c->ComputeWorldShape().OverlapsSphere(centre, kQueryRadius) ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_OverlapSphere_5000_TestEveryCollider);

// Every collider moves each step, then `range(0)` queries run: the first query of the step
// pays for bringing the index up to date. Compare with BM_Move_5000 (moving alone).
void BM_OverlapSphere_5000_AllMoving(benchmark::State& state) {
    Field field(200);
    const auto queriesPerStep = static_cast<int>(state.range(0));
    std::array<Collider*, 25> hits{};
    std::size_t q = 0;
    int step = 0;
    for (auto _ : state) {
        field.MoveAll(step++);
        for (int i = 0; i < queriesPerStep; ++i) {
            benchmark::DoNotOptimize(
                field.physics().OverlapSphere(field.queries[q++ & 1023], kQueryRadius, kMobMask, hits));
        }
    }
    state.SetLabel("per step: move 5000 + " + std::to_string(queriesPerStep) + " queries");
}
BENCHMARK(BM_OverlapSphere_5000_AllMoving)->Arg(1)->Arg(10);

void BM_Move_5000(benchmark::State& state) {
    Field field(200);
    int step = 0;
    for (auto _ : state)
        field.MoveAll(step++);
}
BENCHMARK(BM_Move_5000);

// Re-indexing alone: all 5,000 moved, then the index brought up to date.
void BM_Resync_5000_AllMoved(benchmark::State& state) {
    Field field(200);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        field.MoveAll(step++);
        state.ResumeTiming();
        field.physics().Synchronize();
    }
}
BENCHMARK(BM_Resync_5000_AllMoved);

// A tap: a slanted ray from a camera high over the field down to the ground among the mobs.
void BM_Raycast_5000(benchmark::State& state) {
    Field field(200);
    GameObject& ground = field.world->CreateObject("ground");
    ground.SetLayer(8);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<SphereCollider>(0.1f);  // keeps the grid's extent; the tap aims at mobs
    const Vec3 eye{60, 60, -60};
    std::size_t q = 0;
    for (auto _ : state) {
        const Ray ray(eye, field.queries[q++ & 1023] - eye);
        benchmark::DoNotOptimize(
            field.physics().Raycast(ray, PhysicsWorld::kUnlimited, (1u << 8) | kMobMask));
    }
}
BENCHMARK(BM_Raycast_5000);

}  // namespace
}  // namespace orc
