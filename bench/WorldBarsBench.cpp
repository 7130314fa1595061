// The client's work for the bars over 2,000 fighters in one frame, without the graphics driver:
// laying them out through the main camera (projection, size on screen, culling, farthest first),
// and that plus filling the interface's draw list with their rectangles and numbers.
//
//   overview  the whole army seen from high above, as the camera frames the idle hour: slivers,
//             no numbers
//   close     the camera low over a packed crowd: every bar with its two numbers
//
// Measured in Release pinned to one core while other builds ran (load about 27), medians of three:
// layout 0.13 ms (overview) and 0.16 ms (close); layout and draw list 0.33 ms (overview, 16,000
// vertices) and 1.27 ms (close, 116,000 vertices: the numbers are most of it).
#include <benchmark/benchmark.h>

#if ORC_BENCH_HAS_CLIENT

#include <imgui.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include "app/client/WorldBarLayout.h"
#include "app/client/WorldBarsDrawer.h"
#include "bench/BenchInterface.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSnapshot.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldBarRegistry.h"

namespace orc {
namespace {

constexpr int kBars = 2000;
constexpr float kWidth = 540, kHeight = 960;

struct BarsScene {
    World world;
    RenderSnapshot snapshot;

    BarsScene(float radius, Vec3 eye, Vec3 at, bool numbers) {
        std::mt19937 random(3);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < kBars; ++i) {
            const float r = radius * std::sqrt(unit(random));
            const float a = 2.0f * std::numbers::pi_v<float> * unit(random);
            GameObject& object = world.CreateObject("HealthBar");
            object.transform().SetPosition({at.x + r * std::cos(a), 2.6f, at.z + r * std::sin(a)});
            auto* bar = object.AddComponent<WorldBar>();
            bar->SetSize({1.6f, 0.22f});
            bar->SetFraction(unit(random));
            bar->SetLabel(WorldBar::kOnBar, std::to_string(100 + i % 900));
            bar->SetLabel(WorldBar::kBeside, std::to_string(5 + i % 40));
            bar->SetLabelsVisible(numbers);
        }
        GameObject& eyeObject = world.CreateObject("Main Camera");
        auto* camera = eyeObject.AddComponent<Camera>();
        camera->SetAspect(kWidth / kHeight);
        eyeObject.transform().SetPosition(eye);
        eyeObject.transform().LookAt(at);
        RenderView view;
        view.view = camera->WorldToCameraMatrix();
        view.projection = camera->ProjectionMatrix();
        view.pixelRect = {0, 0, kWidth, kHeight};
        snapshot.views.push_back(view);
        snapshot.mainView = 0;
    }
};

std::unique_ptr<BarsScene> Overview() {
    return std::make_unique<BarsScene>(30.0f, Vec3{100, 90, 20}, Vec3{100, 0, 60}, false);
}
std::unique_ptr<BarsScene> Close() {
    return std::make_unique<BarsScene>(9.0f, Vec3{100, 22, 42}, Vec3{100, 0, 60}, true);
}

void Layout(benchmark::State& state, std::unique_ptr<BarsScene> scene) {
    std::vector<app::WorldBarDraw> out;
    const auto& bars = scene->world.System<WorldBarRegistry>().Bars();
    for (auto _ : state) {
        app::LayOutWorldBars(bars, scene->snapshot.views[0], kHeight, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["drawn"] = static_cast<double>(out.size());
}

void Draw(benchmark::State& state, std::unique_ptr<BarsScene> scene) {
    BenchInterface interface;
    ImGui::GetIO().DisplaySize = {kWidth, kHeight};
    app::WorldBarsDrawer drawer(&BenchInterface::BuiltInFont);
    std::size_t vertices = 0;
    for (auto _ : state) {
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        drawer.Draw(list, scene->world, scene->snapshot, kHeight);
        vertices = static_cast<std::size_t>(list.VtxBuffer.Size);
        ImGui::EndFrame();
    }
    state.counters["drawn"] = static_cast<double>(drawer.Drawn().size());
    state.counters["vertices"] = static_cast<double>(vertices);
}

void BM_WorldBarsLayout_2000_Overview(benchmark::State& state) {
    Layout(state, Overview());
}
BENCHMARK(BM_WorldBarsLayout_2000_Overview)->Unit(benchmark::kMicrosecond);

void BM_WorldBarsLayout_2000_Close(benchmark::State& state) {
    Layout(state, Close());
}
BENCHMARK(BM_WorldBarsLayout_2000_Close)->Unit(benchmark::kMicrosecond);

void BM_WorldBarsDraw_2000_Overview(benchmark::State& state) {
    Draw(state, Overview());
}
BENCHMARK(BM_WorldBarsDraw_2000_Overview)->Unit(benchmark::kMicrosecond);

void BM_WorldBarsDraw_2000_Close(benchmark::State& state) {
    Draw(state, Close());
}
BENCHMARK(BM_WorldBarsDraw_2000_Close)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orc

#endif
