#include "engine/render/RenderSnapshotBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleEffectRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/render/Renderable.h"
#include "engine/render/RenderableRegistry.h"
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
    if (!DrawnListIsCurrent(world) && !ListDrawn(world, false)) {
        NumberSceneOrder(world);
        ListDrawn(world, true);
    }
    EmitDrawn(walk);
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

namespace {

// FNV-style mixing, for the chains of parents below.
std::uint64_t Mix(std::uint64_t chain, std::uint64_t value) {
    return (chain ^ value) * 1099511628211ull;
}

constexpr std::uint64_t kChainSeed = 1469598103934665603ull;

}  // namespace

std::uint64_t RenderSnapshotBuilder::ChainOf(const Transform& transform) {
    // The scene, then every parent from the root down: equal while nothing above was reparented.
    std::array<const Transform*, 64> above{};
    std::size_t depth = 0;
    const Transform* root = &transform;
    for (const Transform* parent = transform.Parent(); parent != nullptr; parent = parent->Parent()) {
        if (depth < above.size())
            above[depth++] = parent;
        root = parent;
    }
    std::uint64_t chain = Mix(kChainSeed, static_cast<std::uint64_t>(root->gameObject().SceneHandle()));
    while (depth > 0)
        chain = Mix(chain, reinterpret_cast<std::uintptr_t>(above[--depth]));
    return chain;
}

bool RenderSnapshotBuilder::DrawnListIsCurrent(World& world) const {
    const auto* renderables = world.FindSystem<RenderableRegistry>();
    const auto* effects = world.FindSystem<ParticleEffectRegistry>();
    const auto* colliders = world.FindSystem<ColliderRegistry>();
    if (drawnWorld_ != &world || (renderables ? renderables->Version() : 0) != renderablesSeen_ ||
        (effects ? effects->Version() : 0) != effectsSeen_ ||
        (colliders ? colliders->Version() : 0) != collidersSeen_)
        return false;
    return std::none_of(drawn_.begin(), drawn_.end(),
                        [](const Drawn& drawn) { return ChainOf(*drawn.transform) != drawn.chain; });
}

const Renderable* RenderSnapshotBuilder::FirstRenderableOf(const GameObject& object,
                                                           std::uint64_t componentsVersion) {
    const std::size_t slot = object.Id().index1;
    if (slot >= firstRenderable_.size())
        firstRenderable_.resize(slot + 1);
    FirstRenderable& known = firstRenderable_[slot];
    if (known.generation != object.Id().generation || known.componentsVersion != componentsVersion) {
        known.generation = object.Id().generation;
        known.componentsVersion = componentsVersion;
        known.first = object.GetComponent<Renderable>();
    }
    return known.first;
}

bool RenderSnapshotBuilder::ListDrawn(World& world, bool freshNumbering) {
    drawn_.clear();
    bool placed = true;
    auto add = [&](Drawn::Kind kind, Component& component) {
        GameObject& object = component.gameObject();
        const std::size_t slot = object.Id().index1;
        const std::uint64_t chain = ChainOf(object.transform());
        const bool numbered = slot < sceneOrder_.size() && sceneOrder_[slot].walk == numbering_ &&
                              sceneOrder_[slot].generation == object.Id().generation &&
                              sceneOrder_[slot].chain == chain;
        if (!numbered) {
            // Right after a walk, not numbered means not under any scene's roots, where nothing
            // is drawn; otherwise the object is new or hangs elsewhere now, and the scene is walked.
            placed = placed && freshNumbering;
            return;
        }
        const SceneOrder& met = sceneOrder_[slot];
        const std::uint64_t order = kind == Drawn::Kind::StandIn ? met.leave : met.enter;
        drawn_.push_back({kind, &component, &object.transform(), order, 0, chain});
    };
    const auto* renderables = world.FindSystem<RenderableRegistry>();
    const auto* effects = world.FindSystem<ParticleEffectRegistry>();
    const auto* colliders = world.FindSystem<ColliderRegistry>();
    if (renderables != nullptr) {
        // An object is drawn by its first renderable only.
        for (Renderable* renderable : renderables->Renderables()) {
            if (FirstRenderableOf(renderable->gameObject(), renderables->ComponentsVersion()) == renderable)
                add(Drawn::Kind::Instance, *renderable);
        }
    }
    if (effects != nullptr) {
        for (ParticleEffect* effect : effects->Effects()) {
            if (effect->gameObject().GetComponent<ParticleEffect>() == effect)
                add(Drawn::Kind::Burst, *effect);
        }
    }
    if (colliders != nullptr) {
        for (Collider* collider : colliders->Colliders())
            add(Drawn::Kind::StandIn, *collider);
    }
    if (!placed)
        return false;
    auto byOrder = [](const Drawn& a, const Drawn& b) {
        return a.order != b.order ? a.order < b.order : a.rank < b.rank;
    };
    std::sort(drawn_.begin(), drawn_.end(), byOrder);
    RankSharedStandIns(byOrder);
    drawnWorld_ = &world;
    renderablesSeen_ = renderables ? renderables->Version() : 0;
    effectsSeen_ = effects ? effects->Version() : 0;
    collidersSeen_ = colliders ? colliders->Version() : 0;
    return true;
}

template <typename Less>
void RenderSnapshotBuilder::RankSharedStandIns(Less less) {
    // Stand-ins share their object's place; only the few objects with several colliders need to
    // know the colliders' own order, so only those pay for listing them.
    for (auto group = drawn_.begin(); group != drawn_.end();) {
        auto end = std::find_if(group, drawn_.end(), [&](const Drawn& d) { return d.order != group->order; });
        if (group->kind == Drawn::Kind::StandIn && end - group > 1) {
            const std::vector<Collider*> own = group->transform->gameObject().GetComponents<Collider>();
            for (auto it = group; it != end; ++it) {
                const auto at = std::find(own.begin(), own.end(), static_cast<Collider*>(it->component));
                it->rank = static_cast<std::uint32_t>(at - own.begin());
            }
            std::sort(group, end, less);
        }
        group = end;
    }
}

void RenderSnapshotBuilder::NumberSceneOrder(World& world) {
    ++numbering_;
    std::uint64_t step = 0;
    for (const SceneManager::SceneData& scene : world.scenes().Scenes()) {
        for (Transform* root : scene.roots) {
            const auto sceneHandle = static_cast<std::uint64_t>(root->gameObject().SceneHandle());
            NumberSubtree(*root, step, Mix(kChainSeed, sceneHandle));
        }
    }
}

void RenderSnapshotBuilder::NumberSubtree(Transform& transform, std::uint64_t& step, std::uint64_t chain) {
    // Inactive objects are numbered too (the lists hold only active ones), so that a pooled
    // object coming back finds its place without another walk.
    const GameObject& object = transform.gameObject();
    const std::size_t slot = object.Id().index1;
    if (slot >= sceneOrder_.size())
        sceneOrder_.resize(slot + 1);
    SceneOrder& met = sceneOrder_[slot];
    met.walk = numbering_;
    met.generation = object.Id().generation;
    met.chain = chain;
    met.enter = step++;
    const std::uint64_t below = Mix(chain, reinterpret_cast<std::uintptr_t>(&transform));
    for (Transform* child : transform.Children())
        NumberSubtree(*child, step, below);
    sceneOrder_[slot].leave = step++;
}

void RenderSnapshotBuilder::EmitDrawn(Walk& walk) {
    for (const Drawn& drawn : drawn_) {
        if (drawn.kind != Drawn::Kind::Instance)
            continue;
        const std::size_t slot = drawn.transform->gameObject().Id().index1;
        if (slot >= renderableSeen_.size())
            renderableSeen_.resize(slot + 1, 0);
        renderableSeen_[slot] = build_;
    }
    for (const Drawn& drawn : drawn_) {
        GameObject& object = drawn.transform->gameObject();
        if (object.IsDestroyRequested() || drawn.component->IsDestroyRequested())
            continue;
        switch (drawn.kind) {
            case Drawn::Kind::Instance: {
                const auto& renderable = static_cast<const Renderable&>(*drawn.component);
                const ParticleEffect* effect =
                    IsEffectLook(renderable.Look()) ? object.GetComponent<ParticleEffect>() : nullptr;
                AddInstance(walk, object, renderable, effect, drawn.transform->LocalToWorld());
                break;
            }
            case Drawn::Kind::Burst:
                AddBurst(walk, object, static_cast<const ParticleEffect&>(*drawn.component),
                         object.GetComponent<Renderable>(), drawn.transform->LocalToWorld());
                break;
            case Drawn::Kind::StandIn:
                if (options_.standInBoxes && !HasRenderableAround(object))
                    AddStandIn(walk, object, static_cast<const Collider&>(*drawn.component));
                break;
        }
    }
}

bool RenderSnapshotBuilder::IsMarked(const GameObject& object) const {
    const std::size_t slot = object.Id().index1;
    return slot < renderableSeen_.size() && renderableSeen_[slot] == build_;
}

bool RenderSnapshotBuilder::HasRenderable(const GameObject& object) const {
    if (IsMarked(object))
        return true;
    // A disabled renderable draws nothing, but still says the object has a look of its own.
    return object.GetComponent<Renderable>() != nullptr;
}

bool RenderSnapshotBuilder::HasRenderableBelow(const Transform& transform) const {
    for (const Transform* child : transform.Children()) {
        const GameObject& object = child->gameObject();
        if (!object.ActiveSelf() || object.IsDestroyRequested())
            continue;
        if (HasRenderable(object) || HasRenderableBelow(*child))
            return true;
    }
    return false;
}

bool RenderSnapshotBuilder::HasRenderableAround(const GameObject& object) const {
    // Objects whose look is drawn by a renderable on themselves, above or below them need no box.
    // A soldier's look hangs right below the object with its collider: ask that first.
    if (IsMarked(object))
        return true;
    for (const Transform* child : object.transform().Children()) {
        if (child->gameObject().ActiveSelf() && IsMarked(child->gameObject()))
            return true;
    }
    for (const Transform* at = &object.transform(); at != nullptr; at = at->Parent()) {
        if (HasRenderable(at->gameObject()))
            return true;
    }
    return HasRenderableBelow(object.transform());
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

void RenderSnapshotBuilder::AddStandIn(Walk& walk, GameObject& object, const Collider& collider) {
    // Triggers mark zones (aggro ranges, pick-up areas), not things to see.
    if (collider.IsTrigger())
        return;
    RenderInstance& instance = NewInstance(walk, "box");
    instance.object = object.Id();
    instance.model = StandInMatrix(collider.ComputeWorldShape());
    instance.tint = kStandInColor;
    instance.team = kStandInColor;
    instance.layerBit = object.LayerBit();
    instance.seed = SeedOf(object);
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
