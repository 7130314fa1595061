// Cost of one frame of the engine's loop with many components and many live routines, with a scene
// where most components have no per-frame hook (as in a battle: a fighter carries several parts and
// only one or two of them tick), and with pooled objects that read and move their world positions
// under a pool parent under a level root.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace orc {
namespace {

class Ticker : public Component {
public:
    void Update() override { ++ticks; }
    void FixedUpdate() override { ++fixedTicks; }
    int ticks = 0;
    int fixedTicks = 0;
};

// A part that only holds data and reacts to calls from others.
class Part : public Component {
public:
    int value = 0;
};

class Waiter : public Component {
public:
    Routine Loop(float seconds) {
        while (true)
            co_await WaitForSeconds(seconds);
    }
};

// Reads its world position and facing a few times and takes one small step, as a fighter's
// movement and targeting do each step.
class Mover : public Component {
public:
    void Update() override {
        Transform& t = transform();
        const Vec3 from = t.Position();
        t.SetPosition(from + t.Forward() * 0.01f);
        travelled += (t.Position() - from).Length();
        benchmark::DoNotOptimize(t.Right());
    }
    float travelled = 0;
};

void BM_FrameLoop_10000Components(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i)
        world.CreateObject("t").AddComponent<Ticker>();
    world.Step(1.0 / 60.0);
    for (auto _ : state)
        world.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameLoop_10000Components)->Unit(benchmark::kMicrosecond);

void BM_FrameLoop_10000Objects_MostPartsIdle(benchmark::State& state) {
    World world;
    // Four parts per object, and one object in ten also ticks.
    for (int i = 0; i < 10000; ++i) {
        GameObject& o = world.CreateObject("o");
        for (int p = 0; p < 4; ++p)
            o.AddComponent<Part>();
        if (i % 10 == 0)
            o.AddComponent<Ticker>();
    }
    world.Step(1.0 / 60.0);
    for (auto _ : state)
        world.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 41000);
}
BENCHMARK(BM_FrameLoop_10000Objects_MostPartsIdle)->Unit(benchmark::kMicrosecond);

void BM_FrameLoop_100000Routines(benchmark::State& state) {
    World world;
    // 1,000 objects with 100 routines each, waiting between 0.5 s and 5 s: a few resume every frame.
    for (int i = 0; i < 1000; ++i) {
        auto* w = world.CreateObject("w").AddComponent<Waiter>();
        for (int j = 0; j < 100; ++j)
            w->StartCoroutine(w->Loop(0.5f + static_cast<float>((i + j) % 10) * 0.5f));
    }
    world.Step(1.0 / 60.0);
    for (auto _ : state)
        world.Step(1.0 / 60.0);
    state.counters["routines"] = static_cast<double>(world.routines().RunningCount());
}
BENCHMARK(BM_FrameLoop_100000Routines)->Unit(benchmark::kMicrosecond);

void BM_FrameLoop_2000PooledMovers(benchmark::State& state) {
    World world;
    GameObject& level = world.CreateObject("Level");
    level.transform().SetPosition({5, 0, 5});
    GameObject& pool = world.CreateObject("Pool", &level.transform());
    pool.transform().SetEulerAngles({0, 30, 0});
    for (int i = 0; i < 2000; ++i) {
        GameObject& o = world.CreateObject("m", &pool.transform());
        o.transform().SetLocalPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
        o.transform().SetLocalEulerAngles({0, static_cast<float>(i % 360), 0});
        o.AddComponent<Mover>();
    }
    world.Step(1.0 / 60.0);
    for (auto _ : state)
        world.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameLoop_2000PooledMovers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orc
