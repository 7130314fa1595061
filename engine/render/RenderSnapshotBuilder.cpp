#include "engine/render/RenderSnapshotBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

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
    ListDrawn(world);
    EmitDrawn(walk);
    FinishBatches(snapshot);
    CollectViews(world, snapshot);
    CollectInterface(world, snapshot);
}

void RenderSnapshotBuilder::StartBatches(RenderSnapshot& snapshot) {
    batchIndex_.clear();
    batchLooks_.clear();
    for (std::size_t i = 0; i < snapshot.batches.size(); ++i) {
        snapshot.batches[i].instances.clear();
        batchIndex_.emplace(snapshot.batches[i].look, i);
        batchLooks_.push_back(BatchLook::Of(snapshot.batches[i].look));
    }
}

void RenderSnapshotBuilder::FinishBatches(RenderSnapshot& snapshot) {
    // Looks nobody wears any more go; the rest are ordered by name, new ones among them.
    std::erase_if(snapshot.batches, [](const LookBatch& batch) { return batch.instances.empty(); });
    std::sort(snapshot.batches.begin(), snapshot.batches.end(),
              [](const LookBatch& a, const LookBatch& b) { return a.look < b.look; });
}

RenderSnapshotBuilder::BatchLook RenderSnapshotBuilder::BatchLook::Of(std::string_view look) {
    return {.team = DefaultTeamColor(look), .isEffect = IsEffectLook(look)};
}

std::size_t RenderSnapshotBuilder::BatchOf(Walk& walk, const std::string& look) {
    std::vector<LookBatch>& batches = walk.snapshot.batches;
    auto it = batchIndex_.find(look);
    if (it == batchIndex_.end()) {
        it = batchIndex_.emplace(look, batches.size()).first;
        batches.push_back(LookBatch{look, {}});
        batchLooks_.push_back(BatchLook::Of(look));
    }
    return it->second;
}

std::size_t RenderSnapshotBuilder::BatchOf(Walk& walk, const GameObject& object, const std::string& look) {
    // An object mostly wears the look it wore last frame, and the batches keep their places from
    // one frame to the next while no look comes or goes: try the place it had, and look the name
    // up only when that batch is another look's.
    const std::size_t slot = object.Id().index1;
    if (slot >= batchOfSlot_.size())
        batchOfSlot_.resize(slot + 1, 0);
    std::uint32_t& guess = batchOfSlot_[slot];
    const std::vector<LookBatch>& batches = walk.snapshot.batches;
    if (guess < batches.size() && batches[guess].look == look)
        return guess;
    const std::size_t batch = BatchOf(walk, look);
    guess = static_cast<std::uint32_t>(batch);
    return batch;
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

// The numbers of a walk over the whole scene are this far apart, so that objects made later find
// room between their neighbours (2^32 of them between two steps; a scene of a billion objects
// still fits the 64 bits).
constexpr std::uint64_t kWalkSpacing = std::uint64_t{1} << 32;
// Objects made after the last of their siblings take at most this much of the gap left after
// it, so that the many a growing pool adds one by one keep finding room.
constexpr std::uint64_t kAppendSpacing = std::uint64_t{1} << 16;

std::size_t SubtreeSize(const Transform& transform) {
    std::size_t size = 1;
    for (const Transform* child : transform.Children())
        size += SubtreeSize(*child);
    return size;
}

}  // namespace

struct RenderSnapshotBuilder::Rosters {
    const RenderableRegistry* renderables;
    const ParticleEffectRegistry* effects;
    const ColliderRegistry* colliders;
};

void RenderSnapshotBuilder::ListDrawn(World& world) {
    const Rosters rosters{world.FindSystem<RenderableRegistry>(), world.FindSystem<ParticleEffectRegistry>(),
                          world.FindSystem<ColliderRegistry>()};
    auto serialOf = [](const auto* roster) { return roster != nullptr ? roster->Serial() : 0; };
    const bool mendable = drawnWorld_ == &world && hierarchySeen_ == Transform::HierarchyClock() &&
                          renderablesSerial_ == serialOf(rosters.renderables) &&
                          effectsSerial_ == serialOf(rosters.effects) &&
                          collidersSerial_ == serialOf(rosters.colliders);
    if (!mendable || !MendDrawn(world, rosters))
        ListEverything(world, rosters);
    SeeRosters(world, rosters);
}

void RenderSnapshotBuilder::SeeRosters(World& world, const Rosters& rosters) {
    auto see = [](const auto* roster, std::uint64_t& serial, std::uint64_t& version) {
        serial = roster != nullptr ? roster->Serial() : 0;
        version = roster != nullptr ? roster->Version() : 0;
    };
    see(rosters.renderables, renderablesSerial_, renderablesSeen_);
    see(rosters.effects, effectsSerial_, effectsSeen_);
    see(rosters.colliders, collidersSerial_, collidersSeen_);
    drawnWorld_ = &world;
}

bool RenderSnapshotBuilder::InSceneOrder(const Drawn& a, const Drawn& b) {
    return a.order != b.order ? a.order < b.order : a.rank < b.rank;
}

bool RenderSnapshotBuilder::MendDrawn(World& world, const Rosters& rosters) {
    std::array<std::span<const ObjectId>, 3> journals;
    auto changes = [](const auto* roster, std::uint64_t seen, std::span<const ObjectId>& changed) {
        return roster == nullptr || roster->ChangedSince(seen, changed);
    };
    if (!changes(rosters.renderables, renderablesSeen_, journals[0]) ||
        !changes(rosters.effects, effectsSeen_, journals[1]) ||
        !changes(rosters.colliders, collidersSeen_, journals[2]))
        return false;
    if (journals[0].empty() && journals[1].empty() && journals[2].empty())
        return true;

    // Every slot named loses what it listed (also a dead object's, whose slot may hold a new one
    // by now); the objects named that are still alive are listed again.
    relisted_.Clear();
    changed_.clear();
    for (const std::span<const ObjectId>& journal : journals)
        changed_.insert(changed_.end(), journal.begin(), journal.end());
    std::sort(changed_.begin(), changed_.end(), [](ObjectId a, ObjectId b) {
        return a.index1 != b.index1 ? a.index1 < b.index1 : a.generation < b.generation;
    });
    changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
    newcomers_.clear();
    for (const ObjectId id : changed_) {
        const std::size_t slot = id.index1;
        relisted_.Insert(slot);
        if (slot < listedInstance_.size())
            listedInstance_[slot] = 0;
        GameObject* object = world.Get(id);
        if (object == nullptr)
            continue;
        if (!IsNumbered(*object) && !PlaceNewObject(*object))
            return false;
        ListObject(*object, rosters, newcomers_);
    }
    std::sort(newcomers_.begin(), newcomers_.end(), InSceneOrder);

    mended_.clear();
    auto newcomer = newcomers_.begin();
    for (const Drawn& drawn : drawn_) {
        if (relisted_.Contains(drawn.object.index1))
            continue;
        for (; newcomer != newcomers_.end() && InSceneOrder(*newcomer, drawn); ++newcomer)
            mended_.push_back(*newcomer);
        mended_.push_back(drawn);
    }
    mended_.insert(mended_.end(), newcomer, newcomers_.end());
    drawn_.swap(mended_);
    MarkListedInstances(newcomers_);
    return true;
}

void RenderSnapshotBuilder::ListEverything(World& world, const Rosters& rosters) {
    NumberSceneOrder(world);
    relisted_.Clear();
    drawn_.clear();
    auto listOwners = [&](const auto* roster) {
        if (roster == nullptr)
            return;
        for (Component* member : roster->Members()) {
            GameObject& object = member->gameObject();
            const std::size_t slot = object.Id().index1;
            if (relisted_.Contains(slot))
                continue;
            relisted_.Insert(slot);
            // Right after a walk, not numbered means not under any scene's roots, where nothing
            // is drawn.
            if (IsNumbered(object))
                ListObject(object, rosters, drawn_);
        }
    };
    listOwners(rosters.renderables);
    listOwners(rosters.effects);
    listOwners(rosters.colliders);
    std::sort(drawn_.begin(), drawn_.end(), InSceneOrder);
    std::fill(listedInstance_.begin(), listedInstance_.end(), 0);
    MarkListedInstances(drawn_);
}

void RenderSnapshotBuilder::ListObject(GameObject& object, const Rosters& rosters, std::vector<Drawn>& out) {
    const SceneOrder& place = sceneOrder_[object.Id().index1];
    Transform* transform = &object.transform();
    // An object is drawn by its first renderable and its first effect only, and each of those only
    // while it is active and enabled.
    if (rosters.renderables != nullptr) {
        Renderable* first = object.GetComponent<Renderable>();
        if (first != nullptr && rosters.renderables->Contains(*first))
            out.push_back({Drawn::Kind::Instance, 0, object.Id(), place.enter, first, transform});
    }
    if (rosters.effects != nullptr) {
        ParticleEffect* first = object.GetComponent<ParticleEffect>();
        if (first != nullptr && rosters.effects->Contains(*first))
            out.push_back({Drawn::Kind::Burst, 0, object.Id(), place.enter, first, transform});
    }
    if (rosters.colliders != nullptr) {
        // Stand-ins share their object's place and follow the order the object lists them in.
        std::uint32_t rank = 0;
        for (const auto& component : object.Components()) {
            if (component->IsDestroyRequested())
                continue;
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider == nullptr)
                continue;
            if (rosters.colliders->Contains(*collider))
                out.push_back({Drawn::Kind::StandIn, rank, object.Id(), place.leave, collider, transform});
            ++rank;
        }
    }
}

void RenderSnapshotBuilder::MarkListedInstances(const std::vector<Drawn>& listed) {
    for (const Drawn& drawn : listed) {
        if (drawn.kind != Drawn::Kind::Instance)
            continue;
        const std::size_t slot = drawn.object.index1;
        if (slot >= listedInstance_.size())
            listedInstance_.resize(slot + 1, 0);
        listedInstance_[slot] = drawn.object.generation;
    }
}

bool RenderSnapshotBuilder::IsNumbered(const GameObject& object) const {
    const std::size_t slot = object.Id().index1;
    return slot < sceneOrder_.size() && sceneOrder_[slot].walk == numbering_ &&
           sceneOrder_[slot].generation == object.Id().generation;
}

bool RenderSnapshotBuilder::PlaceNewObject(const GameObject& object) {
    // Made since the last numbering: without reparenting since (the hierarchy clock stands), it
    // hangs where it was made, and so do the objects below it, all as new as it is. It and the
    // other new siblings next to it get numbers in the gap between their numbered neighbours.
    const Transform* parent = object.transform().Parent();
    if (parent == nullptr)
        return false;  // a new root: the scenes are walked again
    if (!IsNumbered(parent->gameObject()) && !PlaceNewObject(parent->gameObject()))
        return false;
    if (IsNumbered(object))
        return true;  // placed along with its parent
    const std::vector<Transform*>& siblings = parent->Children();
    const auto numbered = [&](std::size_t i) { return IsNumbered(siblings[i]->gameObject()); };
    const auto slotOf = [&](std::size_t i) { return siblings[i]->gameObject().Id().index1; };
    std::size_t first = static_cast<std::size_t>(
        std::find(siblings.begin(), siblings.end(), &object.transform()) - siblings.begin());
    std::size_t end = first + 1;
    while (first > 0 && !numbered(first - 1))
        --first;
    while (end < siblings.size() && !numbered(end))
        ++end;
    const SceneOrder& above = sceneOrder_[parent->gameObject().Id().index1];
    const std::uint64_t low = first > 0 ? sceneOrder_[slotOf(first - 1)].leave : above.enter;
    const std::uint64_t high = end < siblings.size() ? sceneOrder_[slotOf(end)].enter : above.leave;
    std::size_t count = 0;
    for (std::size_t i = first; i < end; ++i)
        count += SubtreeSize(*siblings[i]);
    std::uint64_t spacing = high > low ? (high - low) / (2 * count + 1) : 0;
    if (end == siblings.size())
        spacing = std::min(spacing, kAppendSpacing);
    if (spacing == 0)
        return false;  // no room left: the scenes are walked again
    std::uint64_t step = low + spacing;
    for (std::size_t i = first; i < end; ++i)
        NumberSubtree(*siblings[i], step, spacing);
    return true;
}

void RenderSnapshotBuilder::NumberSceneOrder(World& world) {
    ++numbering_;
    hierarchySeen_ = Transform::HierarchyClock();
    std::uint64_t step = 0;
    for (const SceneManager::SceneData& scene : world.scenes().Scenes()) {
        for (const Transform* root : scene.roots)
            NumberSubtree(*root, step, kWalkSpacing);
    }
}

void RenderSnapshotBuilder::NumberSubtree(const Transform& transform, std::uint64_t& step,
                                          std::uint64_t spacing) {
    // Inactive objects are numbered too (the lists hold only active ones), so that a pooled
    // object coming back finds its place without another walk.
    const GameObject& object = transform.gameObject();
    const std::size_t slot = object.Id().index1;
    if (slot >= sceneOrder_.size())
        sceneOrder_.resize(slot + 1);
    SceneOrder& met = sceneOrder_[slot];
    met.walk = numbering_;
    met.generation = object.Id().generation;
    met.enter = step;
    step += spacing;
    for (const Transform* child : transform.Children())
        NumberSubtree(*child, step, spacing);
    sceneOrder_[slot].leave = step;
    step += spacing;
}

void RenderSnapshotBuilder::EmitDrawn(Walk& walk) {
    for (const Drawn& drawn : drawn_) {
        if (drawn.kind == Drawn::Kind::StandIn && IsCoveredByListedLook(drawn.object))
            continue;  // known without reading the object
        // Each entry then asks its own component whether it shows at all: most listed things show
        // nothing in a frame (a soldier's idle heal glow, the collider of a drawn soldier), and
        // reading their objects too was most of the time spent on them.
        if (drawn.component->IsThisOrOwnerDestroyRequested())
            continue;
        switch (drawn.kind) {
            case Drawn::Kind::Instance: {
                const auto& renderable = static_cast<const Renderable&>(*drawn.component);
                if (!renderable.Enabled() || !renderable.Visible())
                    break;
                GameObject& object = drawn.transform->gameObject();
                const std::size_t batch = BatchOf(walk, object, renderable.Look());
                const ParticleEffect* effect =
                    batchLooks_[batch].isEffect ? object.GetComponent<ParticleEffect>() : nullptr;
                AddInstance(walk, object, renderable, batch, effect, drawn.transform->LocalToWorld());
                break;
            }
            case Drawn::Kind::Burst: {
                const auto& effect = static_cast<const ParticleEffect&>(*drawn.component);
                if (!effect.Enabled() || !effect.IsAlive())
                    break;
                GameObject& object = drawn.transform->gameObject();
                AddBurst(walk, object, effect, object.GetComponent<Renderable>(),
                         drawn.transform->LocalToWorld());
                break;
            }
            case Drawn::Kind::StandIn: {
                const auto& collider = static_cast<const Collider&>(*drawn.component);
                // Triggers mark zones (aggro ranges, pick-up areas), not things to see.
                if (!options_.standInBoxes || collider.IsTrigger())
                    break;
                GameObject& object = drawn.transform->gameObject();
                if (!HasRenderableAround(object))
                    AddStandIn(walk, object, collider);
                break;
            }
        }
    }
}

bool RenderSnapshotBuilder::IsMarked(const GameObject& object) const {
    const std::size_t slot = object.Id().index1;
    return slot < listedInstance_.size() && listedInstance_[slot] == object.Id().generation;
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

bool RenderSnapshotBuilder::IsCoveredByListedLook(ObjectId object) const {
    if (object.index1 >= covers_.size())
        return false;
    const Cover& cover = covers_[object.index1];
    return cover.generation == object.generation && cover.hierarchy == Transform::HierarchyClock() &&
           cover.bySlot < listedInstance_.size() && listedInstance_[cover.bySlot] == cover.byGeneration;
}

const GameObject* RenderSnapshotBuilder::ListedCover(const GameObject& object) const {
    // A soldier's look hangs right below the object with its collider: ask that first.
    if (IsMarked(object))
        return &object;
    for (const Transform* child : object.transform().Children()) {
        if (child->gameObject().ActiveSelf() && IsMarked(child->gameObject()))
            return &child->gameObject();
    }
    return nullptr;
}

bool RenderSnapshotBuilder::HasRenderableAround(const GameObject& object) {
    // Objects whose look is drawn by a renderable on themselves, above or below them need no box.
    const std::size_t slot = object.Id().index1;
    if (slot >= covers_.size())
        covers_.resize(slot + 1);
    if (IsCoveredByListedLook(object.Id()))
        return true;
    if (const GameObject* by = ListedCover(object)) {
        covers_[slot] = {object.Id().generation, by->Id().index1, by->Id().generation,
                         Transform::HierarchyClock()};
        return true;
    }
    for (const Transform* at = &object.transform(); at != nullptr; at = at->Parent()) {
        if (HasRenderable(at->gameObject()))
            return true;
    }
    return HasRenderableBelow(object.transform());
}

void RenderSnapshotBuilder::AddInstance(Walk& walk, GameObject& object, const Renderable& renderable,
                                        std::size_t batch, const ParticleEffect* effect, const Mat4& world) {
    float progress = 0;
    if (effect != nullptr) {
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

    RenderInstance& instance = walk.snapshot.batches[batch].instances.emplace_back();
    instance.object = object.Id();
    instance.tint = renderable.Tint();
    instance.team = renderable.HasTeamColor() ? renderable.TeamColor() : batchLooks_[batch].team;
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
    RenderInstance& instance = walk.snapshot.batches[BatchOf(walk, "box")].instances.emplace_back();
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
