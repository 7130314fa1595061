// Cost of one frame of the tween manager with many tweens running at once.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace orc {
namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;

// 10,000 objects, each moving to and fro for ever (never completing, so every frame works on
// all of them). Measures whole frames of a world that holds nothing else.
void BM_Tweens_10000(benchmark::State& state) {
    World world;
    TweenManager& tweens = world.System<TweenManager>();
    for (int i = 0; i < kTweens; ++i) {
        GameObject& o = world.CreateObject("t");
        tweens.Move(o, {static_cast<float>(i % 100), 1, static_cast<float>(i / 100)}, 0.5f + (i % 7) * 0.25f)
            .SetEase(Ease::InOutQuad)
            .SetLoops(kInfiniteLoops, LoopType::Yoyo);
    }
    world.Step(kFrame);
    for (auto _ : state)
        world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_Tweens_10000)->Unit(benchmark::kMicrosecond);

// The same count of generic value tweens (the interface's fades), through getter and setter.
void BM_TweenFloats_10000(benchmark::State& state) {
    World world;
    TweenManager& tweens = world.System<TweenManager>();
    std::vector<float> alphas(kTweens, 1.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* a = &alphas[static_cast<std::size_t>(i)];
        tweens.TweenFloat([a] { return *a; }, [a](float v) { *a = v; }, 0.0f, 0.25f + (i % 5) * 0.1f)
            .SetLoops(kInfiniteLoops, LoopType::Yoyo);
    }
    world.Step(kFrame);
    for (auto _ : state)
        world.Step(kFrame);
    benchmark::DoNotOptimize(alphas.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenFloats_10000)->Unit(benchmark::kMicrosecond);

// 1,000 endless sequences of three parts and two callbacks each.
void BM_TweenSequences_1000(benchmark::State& state) {
    World world;
    TweenManager& tweens = world.System<TweenManager>();
    int calls = 0;
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = world.CreateObject("s");
        tweens.CreateSequence()
            .Append(tweens.Move(o, {1, 0, 0}, 0.3f))
            .Join(tweens.Scale(o, 2.0f, 0.3f))
            .InsertCallback(0.15f, [&calls] { ++calls; })
            .Append(tweens.Move(o, {0, 0, 0}, 0.3f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(kInfiniteLoops);
    }
    world.Step(kFrame);
    for (auto _ : state)
        world.Step(kFrame);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenSequences_1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orc
