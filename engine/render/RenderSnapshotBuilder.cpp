#include "engine/render/RenderSnapshotBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Canvas.h"

namespace orc {
namespace {

// Player units and buildings wear blue, orcs red, unless their renderable says otherwise.
constexpr Color kPlayerTeam{0.20f, 0.42f, 0.86f, 1.0f};
constexpr Color kOrcTeam{0.78f, 0.16f, 0.12f, 1.0f};

Color DefaultTeamColor(std::string_view look) {
    const std::string_view family = LookFamily(look);
    return family == "mob" || family == "camp" ? kOrcTeam : kPlayerTeam;
}

float SeedOf(const GameObject& object) {
    // Knuth's multiplicative hash spreads neighbouring slot numbers over 0..1.
    const std::uint32_t h = object.Id().index1 * 2654435761u;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

Animator* FindAnimator(const GameObject& object) {
    if (Animator* a = object.GetComponentInParent<Animator>())
        return a;
    return object.GetComponentInChildren<Animator>();
}

bool IsEffectLook(std::string_view look) {
    return LookFamily(look) == "effect";
}

Mat4 StandInMatrix(const WorldShape& shape) {
    // The box model stands on its origin; centre it on the shape.
    const Mat4 centred = Mat4::Translation({0, -0.5f, 0});
    switch (shape.kind) {
        case ShapeKind::Box:
            return Mat4::TRS(shape.centre, shape.rotation, shape.halfExtents * 2.0f) * centred;
        case ShapeKind::Sphere:
            return Mat4::TRS(shape.centre, Quat::Identity(), Vec3::One() * (shape.radius * 2.0f)) * centred;
        case ShapeKind::Capsule: {
            const Aabb box = shape.Bounds();
            return Mat4::TRS((box.min + box.max) * 0.5f, Quat::Identity(), box.max - box.min) * centred;
        }
    }
    return Mat4::Identity();
}

Vec3 Translation(const Mat4& m) {
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

}  // namespace

struct RenderSnapshotBuilder::Walk {
    World& world;
    RenderSnapshot& snapshot;
    std::unordered_map<std::string, std::size_t> batchIndex;
};

std::uint64_t RenderSnapshotBuilder::Key(const GameObject& object) {
    return (static_cast<std::uint64_t>(object.Id().generation) << 32) | object.Id().index1;
}

RenderSnapshot RenderSnapshotBuilder::Build(World& world) {
    ++build_;
    RenderSnapshot snapshot;
    snapshot.time = world.time().time;
    Walk walk{world, snapshot, {}};
    for (const SceneManager::SceneData& scene : world.scenes().Scenes()) {
        for (Transform* root : scene.roots) {
            Visit(walk, *root, Mat4::Identity(), false);
        }
    }
    std::sort(snapshot.batches.begin(), snapshot.batches.end(),
              [](const LookBatch& a, const LookBatch& b) { return a.look < b.look; });
    ForgetUnseen();
    CollectViews(world, snapshot);
    CollectInterface(world, snapshot);
    return snapshot;
}

bool RenderSnapshotBuilder::Visit(Walk& walk, Transform& transform, const Mat4& parentWorld,
                                  bool coveredAbove) {
    GameObject& object = transform.gameObject();
    if (!object.ActiveSelf() || object.IsDestroyRequested())
        return false;
    const Mat4 world =
        parentWorld * Mat4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());

    const Renderable* renderable = object.GetComponent<Renderable>();
    if (renderable != nullptr)
        AddInstance(walk, object, world);
    AddBurst(walk, object, world);

    const bool covered = coveredAbove || renderable != nullptr;
    bool below = false;
    for (Transform* child : transform.Children()) {
        below = Visit(walk, *child, world, covered) || below;
    }
    if (options_.standInBoxes && !covered && !below)
        AddStandIns(walk, object);
    return renderable != nullptr || below;
}

void RenderSnapshotBuilder::AddInstance(Walk& walk, GameObject& object, const Mat4& world) {
    const Renderable& renderable = *object.GetComponent<Renderable>();
    if (!renderable.Enabled() || !renderable.Visible())
        return;
    const std::string& look = renderable.Look();

    RenderInstance instance;
    instance.object = object.Id();
    instance.tint = renderable.Tint();
    instance.team = renderable.HasTeamColor() ? renderable.TeamColor() : DefaultTeamColor(look);
    instance.layerBit = object.LayerBit();
    instance.seed = SeedOf(object);

    if (IsEffectLook(look)) {
        if (const ParticleEffect* effect = object.GetComponent<ParticleEffect>()) {
            if (!effect->IsAlive())
                return;
            if (effect->Looping()) {
                // A looping effect swells and fades once per cycle.
                const float cycle = std::max(effect->Duration(), 1e-3f);
                instance.progress = std::fmod(effect->Time(), cycle) / cycle;
            } else {
                const float life = effect->Duration() + effect->ParticleLifetime();
                instance.progress = life > 0 ? Clamp01(effect->Time() / life) : 1.0f;
            }
        }
    }

    Mat4 model = world * Mat4::ScaleMatrix(renderable.Size());
    if (Animator* animator = FindAnimator(object)) {
        Remembered& remembered = motion_[Key(object)];
        remembered.lastSeen = build_;
        const MotionPose pose = PoseFor(*animator, remembered.memory, walk.world.time().time, instance.seed);
        if (!pose.IsRest())
            model = model * pose.Matrix();
    }
    instance.model = model;

    auto [it, added] = walk.batchIndex.try_emplace(look, walk.snapshot.batches.size());
    if (added)
        walk.snapshot.batches.push_back(LookBatch{look, {}});
    walk.snapshot.batches[it->second].instances.push_back(instance);
}

void RenderSnapshotBuilder::AddBurst(Walk& walk, GameObject& object, const Mat4& world) {
    const ParticleEffect* effect = object.GetComponent<ParticleEffect>();
    if (effect == nullptr || !effect->Enabled() || !effect->IsAlive())
        return;
    ParticleBurst burst;
    burst.object = object.Id();
    burst.position = Translation(world);
    burst.age = effect->Time();
    burst.duration = effect->Duration();
    burst.lifetime = effect->ParticleLifetime();
    burst.emitting = effect->IsPlaying();
    burst.looping = effect->Looping();
    burst.color = kDefaultSparkColor;
    burst.radius = 1.5f;
    if (const Renderable* renderable = object.GetComponent<Renderable>()) {
        if (!renderable->Visible())
            return;
        // A white tint means "as designed", and sparks are designed warm.
        if (renderable->Tint() != Color::White())
            burst.color = renderable->Tint();
        const Vec3 size = renderable->Size();
        burst.radius = std::max(0.25f, std::max(size.x, size.z) * 1.5f);
    }
    burst.seed = object.Id().index1 * 7919u + static_cast<std::uint32_t>(effect->PlayCount()) * 104729u;
    burst.layerBit = object.LayerBit();
    walk.snapshot.bursts.push_back(burst);
}

void RenderSnapshotBuilder::AddStandIns(Walk& walk, GameObject& object) {
    for (const Collider* collider : object.GetComponents<Collider>()) {
        // Triggers mark zones (aggro ranges, pick-up areas), not things to see.
        if (!collider->Enabled() || collider->IsTrigger())
            continue;
        RenderInstance instance;
        instance.object = object.Id();
        instance.model = StandInMatrix(collider->ComputeWorldShape());
        instance.tint = kStandInColor;
        instance.team = kStandInColor;
        instance.layerBit = object.LayerBit();
        instance.seed = SeedOf(object);
        auto [it, added] = walk.batchIndex.try_emplace("box", walk.snapshot.batches.size());
        if (added)
            walk.snapshot.batches.push_back(LookBatch{"box", {}});
        walk.snapshot.batches[it->second].instances.push_back(instance);
    }
}

void RenderSnapshotBuilder::ForgetUnseen() {
    std::erase_if(motion_, [this](const auto& entry) { return entry.second.lastSeen != build_; });
}

void RenderSnapshotBuilder::CollectViews(World& world, RenderSnapshot& snapshot) const {
    const Camera* main = Camera::Main(world);
    for (const Camera* camera : Camera::AllCameras(world)) {
        if (camera == main)
            snapshot.mainView = static_cast<int>(snapshot.views.size());
        RenderView view;
        view.camera = camera->gameObject().Id();
        view.view = camera->WorldToCameraMatrix();
        view.projection = camera->ProjectionMatrix();
        view.position = camera->Position();
        view.forward = camera->Forward();
        view.pixelRect = camera->PixelRect();
        view.clear = camera->ClearMode();
        view.background = camera->BackgroundColor();
        view.cullingMask = camera->CullingMask();
        snapshot.views.push_back(view);
    }
}

void RenderSnapshotBuilder::CollectInterface(World& world, RenderSnapshot& snapshot) const {
    const Camera* main = Camera::Main(world);
    const bool tooHigh = main != nullptr && main->Position().y > options_.hideWorldUiAboveCameraHeight;
    snapshot.worldUiHiddenByHeight = tooHigh;

    std::vector<std::pair<float, UiDrawList>> worldLists;
    for (UiDrawList& list : CollectDrawLists(world)) {
        if (list.renderMode != CanvasRenderMode::WorldSpace) {
            snapshot.screenUi.push_back(std::move(list));
            continue;
        }
        // Without a main camera nothing can show where a world-space canvas stands.
        if (tooHigh || main == nullptr || list.items.empty())
            continue;
        const GameObject* canvas = world.Get(list.canvas);
        const Vec3 at = canvas != nullptr ? canvas->transform().Position() : Vec3{};
        worldLists.emplace_back(SqrDistance(at, main->Position()), std::move(list));
    }
    std::stable_sort(worldLists.begin(), worldLists.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [distance, list] : worldLists)
        snapshot.worldUi.push_back(std::move(list));
}

}  // namespace orc
