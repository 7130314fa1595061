/*
 * Does a client's frame work on the processor alone: each run builds the render snapshot from the
 * world, then, with the client built in, plans the draws and fills the health bars' draw list from
 * that same snapshot. Everything sits in one state object that outlives the run, so later runs
 * reuse its storage and shapes. The counters read what the last run left there.
 */
#include "bench/ClientFrame.h"

#include <string>
#include <unordered_map>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSnapshotBuilder.h"

#if ORC_BENCH_HAS_CLIENT
#include <imgui.h>

#include "app/client/LookModels.h"
#include "app/client/ScenePlan.h"
#include "app/client/WorldBarsDrawer.h"
#include "bench/BenchInterface.h"
#endif

namespace orc {

struct ClientFrame::State {
    RenderSnapshotBuilder builder;
    RenderSnapshot snapshot;
#if ORC_BENCH_HAS_CLIENT
    // The looks' shapes as the renderer has them once it has built their models.
    std::unordered_map<std::string, app::LookShape> shapes;
    app::LookShape spark;
    app::FramePlan plan;
    // The health bars' draw list is filled in an interface of its own.
    BenchInterface interface;
    app::WorldBarsDrawer bars{&BenchInterface::BuiltInFont};

    // Builds a look's model on first request and keeps only its shape, so the first frame showing
    // a look costs more than later ones. The returned reference stays good while further looks are
    // added, as an unordered_map does not move its elements when it grows.
    const app::LookShape& ShapeOf(const std::string& look) {
        auto it = shapes.find(look);
        if (it == shapes.end()) {
            const app::LookModel model = app::BuildLookModel(look);
            it = shapes.emplace(look, app::LookShape::Of(model.mesh, model.traits, !model.farMesh.Empty()))
                     .first;
        }
        return it->second;
    }
#endif
};

// The world is held by reference and must outlive this object; the camera made here belongs to the
// world and stays in it.
ClientFrame::ClientFrame(World& world, float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ)
    : world_(world), state_(std::make_unique<State>()) {
    GameObject& eye = world.CreateObject("Main Camera");
    eye.SetTag(Camera::kMainCameraTag);
    eye.AddComponent<Camera>();
    // Position comes before LookAt, which turns the camera from where it stands at that moment.
    eye.transform().SetPosition({eyeX, eyeY, eyeZ});
    eye.transform().LookAt({atX, atY, atZ});
#if ORC_BENCH_HAS_CLIENT
    state_->spark = app::LookShape::Of(app::BuildSparkModel(),
                                       {.castsShadow = false, .translucent = true, .unlit = true}, false);
#endif
}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares it.
ClientFrame::~ClientFrame() = default;

void ClientFrame::Run() {
    state_->builder.Build(world_, state_->snapshot);
#if ORC_BENCH_HAS_CLIENT
    app::PlanFrame(
        state_->snapshot, true, {}, state_->spark,
        [this](const std::string& look) -> const app::LookShape& { return state_->ShapeOf(look); },
        state_->plan);
    DrawBars();
#endif
}

#if ORC_BENCH_HAS_CLIENT
void ClientFrame::DrawBars() {
    // ImGui works on one global current context, so another interface may have been current since
    // the last frame.
    state_->interface.MakeCurrent();
    ImGuiIO& io = ImGui::GetIO();
    const RenderSnapshot& snapshot = state_->snapshot;
    // A negative index means the snapshot has no main view; the display then keeps its previous
    // size.
    if (snapshot.mainView >= 0) {
        const ViewportRect& screen = snapshot.views[static_cast<std::size_t>(snapshot.mainView)].pixelRect;
        io.DisplaySize = {screen.width, screen.height};
    }
    ImGui::NewFrame();
    state_->bars.Draw(*ImGui::GetBackgroundDrawList(), world_, state_->snapshot, io.DisplaySize.y);
    // EndFrame without Render: the bars' list is already filled, and the next NewFrame needs this
    // one closed.
    ImGui::EndFrame();
}
#endif

std::size_t ClientFrame::BarsDrawn() const {
#if ORC_BENCH_HAS_CLIENT
    return state_->bars.Drawn().size();
#else
    return 0;
#endif
}

std::size_t ClientFrame::Instances() const {
    return state_->snapshot.InstanceCount();
}

// Counts entries in draw lists, not objects: one held by the shadow list and by two views adds 3.
std::size_t ClientFrame::InstancesSent() const {
    std::size_t sent = 0;
#if ORC_BENCH_HAS_CLIENT
    auto add = [&](const app::LookDraw& draw) { sent += draw.near.size() + draw.far.size(); };
    for (const app::LookDraw& draw : state_->plan.shadowCasters)
        add(draw);
    for (const app::ViewPlan& view : state_->plan.views) {
        for (const app::LookDraw& draw : view.solid)
            add(draw);
        for (const app::LookDraw& draw : view.translucent)
            add(draw);
        add(view.sparks);
        sent += view.blobs.size();
    }
#endif
    return sent;
}

}  // namespace orc
