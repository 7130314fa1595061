// Cost of one frame of the engine's loop with many components and many live routines.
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

class Waiter : public Component {
public:
    Routine Loop(float seconds) {
        while (true) co_await WaitForSeconds(seconds);
    }
};

void BM_FrameLoop_10000Components(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.CreateObject("t").AddComponent<Ticker>();
    world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameLoop_10000Components)->Unit(benchmark::kMicrosecond);

void BM_FrameLoop_100000Routines(benchmark::State& state) {
    World world;
    // 1,000 objects with 100 routines each, waiting between 0.5 s and 5 s: a few resume every frame.
    for (int i = 0; i < 1000; ++i) {
        auto* w = world.CreateObject("w").AddComponent<Waiter>();
        for (int j = 0; j < 100; ++j) w->StartCoroutine(w->Loop(0.5f + static_cast<float>((i + j) % 10) * 0.5f));
    }
    world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
    state.counters["routines"] = static_cast<double>(world.routines().RunningCount());
}
BENCHMARK(BM_FrameLoop_100000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orc
