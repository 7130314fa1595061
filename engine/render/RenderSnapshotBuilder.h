#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/MotionPose.h"
#include "engine/render/RenderSnapshot.h"

namespace orc {

class Collider;
class Component;
class GameObject;
class ParticleEffect;
class Renderable;
class Transform;
class World;

// Collects once per frame what the client draws: every active object with a visible Renderable
// (grouped by look), stand-in boxes for objects that only have colliders, playing particle
// effects, the cameras, and the interface canvases, each list in scene order (depth first, as the
// scenes' roots and children stand). Animated objects get simple motion from their animation
// parameters (see MotionPose), which needs a little memory from one frame to the next, so keep one
// builder for a run of frames.
//
// The renderables, effects and colliders are found in the world's registries rather than by
// walking every object: a battle holds thousands of objects that draw nothing, and reading each of
// them was most of a frame. Their scene order is kept between frames (see Drawn).
class RenderSnapshotBuilder {
public:
    explicit RenderSnapshotBuilder(RenderSnapshotOptions options = {}) : options_(options) {}

    const RenderSnapshotOptions& Options() const { return options_; }
    void SetOptions(const RenderSnapshotOptions& options) { options_ = options; }

    RenderSnapshot Build(World& world);
    // The same into `snapshot`, whose vectors keep their storage from the last frame: a client
    // that keeps one snapshot for a run of frames allocates nothing for it once the scene settles.
    void Build(World& world, RenderSnapshot& snapshot);

private:
    struct Walk;
    // One thing the registries list, with its place in scene order. The list is kept between
    // frames and made again from the registries only when one of them changed or a listed thing
    // now hangs elsewhere (its chain of parents or its scene differs). Places come from one walk
    // over the whole scene that numbers every object, inactive ones too, and that walk is taken
    // again only when something listed was not numbered or has moved in the hierarchy since: a
    // battle's pooled arrows and effects come and go without it. Reordering siblings explicitly
    // does not renumber: only the interface does that, and it is not listed here.
    struct Drawn {
        enum class Kind : std::uint8_t { Instance, Burst, StandIn };
        Kind kind;
        Component* component;
        Transform* transform;
        std::uint64_t order;  // depth-first step: entering an object for instances and
                              // bursts, leaving it for stand-ins (drawn after what hangs below)
        std::uint32_t rank;   // among the object's colliders, as the object lists them
        std::uint64_t chain;  // ChainOf(transform) when listed
    };
    // Where an object was met in the last numbering walk.
    struct SceneOrder {
        std::uint64_t walk = 0;
        std::uint32_t generation = 0;
        std::uint64_t chain = 0;
        std::uint64_t enter = 0;
        std::uint64_t leave = 0;
    };
    // An object's first renderable, which alone draws it; good while no renderable anywhere woke
    // or was destroyed (the registry's ComponentsVersion).
    struct FirstRenderable {
        std::uint32_t generation = 0;
        std::uint64_t componentsVersion = 0;
        const Renderable* first = nullptr;
    };
    static std::uint64_t ChainOf(const Transform& transform);
    bool DrawnListIsCurrent(World& world) const;
    // False, leaving the list unusable, when something listed has no place yet and
    // `freshNumbering` is false.
    bool ListDrawn(World& world, bool freshNumbering);
    const Renderable* FirstRenderableOf(const GameObject& object, std::uint64_t componentsVersion);
    template <typename Less>
    void RankSharedStandIns(Less less);
    void NumberSceneOrder(World& world);
    void NumberSubtree(Transform& transform, std::uint64_t& step, std::uint64_t chain);
    void EmitDrawn(Walk& walk);
    bool IsMarked(const GameObject& object) const;
    bool HasRenderable(const GameObject& object) const;
    bool HasRenderableBelow(const Transform& transform) const;
    bool HasRenderableAround(const GameObject& object) const;
    void AddInstance(Walk& walk, GameObject& object, const Renderable& renderable,
                     const ParticleEffect* effect, const Mat4& world);
    void AddBurst(Walk& walk, GameObject& object, const ParticleEffect& effect, const Renderable* renderable,
                  const Mat4& world);
    void AddStandIn(Walk& walk, GameObject& object, const Collider& collider);
    RenderInstance& NewInstance(Walk& walk, const std::string& look);
    void StartBatches(RenderSnapshot& snapshot);
    void FinishBatches(RenderSnapshot& snapshot);
    MotionMemory& MemoryOf(const GameObject& object);
    void CollectViews(World& world, RenderSnapshot& snapshot) const;
    void CollectInterface(World& world, RenderSnapshot& snapshot) const;

    RenderSnapshotOptions options_;
    // What each animated object's motion needs from the frame before, by the object's slot. An
    // entry holds only for the object it was made for and only while that object was posed in the
    // previous build: one that was out of sight starts its motion afresh.
    struct Remembered {
        MotionMemory memory;
        std::uint32_t generation = 0;
        std::int64_t lastSeen = 0;  // the build that last posed the object
    };
    std::vector<Remembered> motion_;
    std::vector<Drawn> drawn_;
    const World* drawnWorld_ = nullptr;
    std::uint64_t renderablesSeen_ = 0;  // the registries' versions when drawn_ was made
    std::uint64_t effectsSeen_ = 0;
    std::uint64_t collidersSeen_ = 0;
    std::vector<SceneOrder> sceneOrder_;            // by object slot
    std::vector<FirstRenderable> firstRenderable_;  // by object slot
    std::uint64_t numbering_ = 0;
    // By object slot: the build in which a listed renderable was found on the object.
    std::vector<std::int64_t> renderableSeen_;
    std::int64_t build_ = 0;
    // Where each look's batch is in the snapshot being built, made afresh at the start of each build.
    std::unordered_map<std::string, std::size_t> batchIndex_;
};

}  // namespace orc
