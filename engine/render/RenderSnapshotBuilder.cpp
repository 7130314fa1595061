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
};

RenderSnapshot RenderSnapshotBuilder::Build(World& world) {
    RenderSnapshot snapshot;
    Build(world, snapshot);
    return snapshot;
}

void RenderSnapshotBuilder::Build(World& world, RenderSnapshot& snapshot) {
    ++build_;
    snapshot.time = world.time().time;
    snapshot.views.clear();
    snapshot.mainView = -1;
    snapshot.bursts.clear();
    snapshot.worldUi.clear();
    snapshot.worldUiHiddenByHeight = false;
    snapshot.screenUi.clear();
    StartBatches(snapshot);
    Walk walk{world, snapshot};
    for (const SceneManager::SceneData& scene : world.scenes().Scenes()) {
        for (Transform* root : scene.roots) {
            Visit(walk, *root, Mat4::Identity(), false);
        }
    }
    FinishBatches(snapshot);
    CollectViews(world, snapshot);
    CollectInterface(world, snapshot);
}

void RenderSnapshotBuilder::StartBatches(RenderSnapshot& snapshot) {
    batchIndex_.clear();
    for (std::size_t i = 0; i < snapshot.batches.size(); ++i) {
        snapshot.batches[i].instances.clear();
        batchIndex_.emplace(snapshot.batches[i].look, i);
    }
}

void RenderSnapshotBuilder::FinishBatches(RenderSnapshot& snapshot) {
    // Looks nobody wears any more go; the rest are ordered by name, new ones among them.
    std::erase_if(snapshot.batches, [](const LookBatch& batch) { return batch.instances.empty(); });
    std::sort(snapshot.batches.begin(), snapshot.batches.end(),
              [](const LookBatch& a, const LookBatch& b) { return a.look < b.look; });
}

RenderInstance& RenderSnapshotBuilder::NewInstance(Walk& walk, const std::string& look) {
    std::vector<LookBatch>& batches = walk.snapshot.batches;
    auto it = batchIndex_.find(look);
    if (it == batchIndex_.end()) {
        it = batchIndex_.emplace(look, batches.size()).first;
        batches.push_back(LookBatch{look, {}});
    }
    return batches[it->second].instances.emplace_back();
}

MotionMemory& RenderSnapshotBuilder::MemoryOf(const GameObject& object) {
    const std::size_t slot = object.Id().index1;
    if (slot >= motion_.size())
        motion_.resize(slot + 1);
    Remembered& remembered = motion_[slot];
    const bool posedLastBuild = remembered.lastSeen == build_ - 1 || remembered.lastSeen == build_;
    if (remembered.generation != object.Id().generation || !posedLastBuild) {
        remembered.memory = {};
        remembered.generation = object.Id().generation;
    }
    remembered.lastSeen = build_;
    return remembered.memory;
}

bool RenderSnapshotBuilder::Visit(Walk& walk, Transform& transform, const Mat4& parentWorld,
                                  bool coveredAbove) {
    GameObject& object = transform.gameObject();
    if (!object.ActiveSelf() || object.IsDestroyRequested())
        return false;
    const Renderable* renderable = object.GetComponent<Renderable>();
    const ParticleEffect* effect = object.GetComponent<ParticleEffect>();
    const std::vector<Transform*>& children = transform.Children();
    // Most objects of a crowd (sound sources, bars, markers) draw nothing and have nothing below.
    if (renderable == nullptr && effect == nullptr && children.empty()) {
        if (options_.standInBoxes && !coveredAbove)
            AddStandIns(walk, object);
        return false;
    }
    const Mat4 world =
        parentWorld * Mat4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());

    if (renderable != nullptr)
        AddInstance(walk, object, *renderable, effect, world);
    if (effect != nullptr)
        AddBurst(walk, object, *effect, renderable, world);

    const bool covered = coveredAbove || renderable != nullptr;
    bool below = false;
    for (Transform* child : children) {
        below = Visit(walk, *child, world, covered) || below;
    }
    if (options_.standInBoxes && !covered && !below)
        AddStandIns(walk, object);
    return renderable != nullptr || below;
}

void RenderSnapshotBuilder::AddInstance(Walk& walk, GameObject& object, const Renderable& renderable,
                                        const ParticleEffect* effect, const Mat4& world) {
    if (!renderable.Enabled() || !renderable.Visible())
        return;
    const std::string& look = renderable.Look();

    float progress = 0;
    if (effect != nullptr && IsEffectLook(look)) {
        if (!effect->IsAlive())
            return;
        if (effect->Looping()) {
            // A looping effect swells and fades once per cycle.
            const float cycle = std::max(effect->Duration(), 1e-3f);
            progress = std::fmod(effect->Time(), cycle) / cycle;
        } else {
            const float life = effect->Duration() + effect->ParticleLifetime();
            progress = life > 0 ? Clamp01(effect->Time() / life) : 1.0f;
        }
    }

    RenderInstance& instance = NewInstance(walk, look);
    instance.object = object.Id();
    instance.tint = renderable.Tint();
    instance.team = renderable.HasTeamColor() ? renderable.TeamColor() : DefaultTeamColor(look);
    instance.layerBit = object.LayerBit();
    instance.seed = SeedOf(object);
    instance.progress = progress;
    instance.model = world * Mat4::ScaleMatrix(renderable.Size());
    if (Animator* animator = FindAnimator(object)) {
        const MotionPose pose = PoseFor(*animator, MemoryOf(object), walk.world.time().time, instance.seed);
        if (!pose.IsRest())
            instance.model = instance.model * pose.Matrix();
    }
}

void RenderSnapshotBuilder::AddBurst(Walk& walk, GameObject& object, const ParticleEffect& effect,
                                     const Renderable* renderable, const Mat4& world) {
    if (!effect.Enabled() || !effect.IsAlive())
        return;
    ParticleBurst burst;
    burst.object = object.Id();
    burst.position = Translation(world);
    burst.age = effect.Time();
    burst.duration = effect.Duration();
    burst.lifetime = effect.ParticleLifetime();
    burst.emitting = effect.IsPlaying();
    burst.looping = effect.Looping();
    burst.color = kDefaultSparkColor;
    burst.radius = 1.5f;
    if (renderable != nullptr) {
        if (!renderable->Visible())
            return;
        // A white tint means "as designed", and sparks are designed warm.
        if (renderable->Tint() != Color::White())
            burst.color = renderable->Tint();
        const Vec3 size = renderable->Size();
        burst.radius = std::max(0.25f, std::max(size.x, size.z) * 1.5f);
    }
    burst.seed = object.Id().index1 * 7919u + static_cast<std::uint32_t>(effect.PlayCount()) * 104729u;
    burst.layerBit = object.LayerBit();
    walk.snapshot.bursts.push_back(burst);
}

void RenderSnapshotBuilder::AddStandIns(Walk& walk, GameObject& object) {
    for (const Collider* collider : object.GetComponents<Collider>()) {
        // Triggers mark zones (aggro ranges, pick-up areas), not things to see.
        if (!collider->Enabled() || collider->IsTrigger())
            continue;
        RenderInstance& instance = NewInstance(walk, "box");
        instance.object = object.Id();
        instance.model = StandInMatrix(collider->ComputeWorldShape());
        instance.tint = kStandInColor;
        instance.team = kStandInColor;
        instance.layerBit = object.LayerBit();
        instance.seed = SeedOf(object);
    }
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
