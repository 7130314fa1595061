#pragma once

#include <algorithm>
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
    struct Rosters;
    // One thing the registries list, with its place in scene order. The list is kept between
    // frames, sorted by that place, and mended from the registries' journals: each object they
    // name is taken out and listed again as it now stands. It is made again from the whole
    // registries only when the journals do not reach back far enough, when anything was
    // reparented or reordered (Transform::HierarchyClock), or when a new object cannot be given a
    // place between the ones it was made among.
    struct Drawn {
        enum class Kind : std::uint8_t { Instance, Burst, StandIn };
        Kind kind;
        std::uint32_t rank;  // among the object's colliders, as the object lists them
        ObjectId object;
        std::uint64_t order;  // depth-first place: entering an object for instances and
                              // bursts, leaving it for stand-ins (drawn after what hangs below)
        Component* component;
        Transform* transform;
    };
    // Where an object stands in depth-first order, as numbered by the last walk over the whole
    // scene or placed since. Numbers leave wide gaps, so that objects made later (a pool that
    // grows) get a place between their neighbours' without another walk; all hold while the
    // hierarchy clock stands.
    struct SceneOrder {
        std::uint64_t walk = 0;
        std::uint32_t generation = 0;
        std::uint64_t enter = 0;
        std::uint64_t leave = 0;
    };
    // An object's stand-in check answered by a listed renderable on itself or on a child: it holds
    // while that one stays listed and the hierarchy stands. That is how most colliders are covered
    // (a soldier's model hangs right below it), and finding it again each frame was a walk over
    // children that all missed the processor's cache.
    struct Cover {
        std::uint32_t generation = 0;
        std::uint32_t bySlot = 0;
        std::uint32_t byGeneration = 0;
        std::uint64_t hierarchy = 0;
    };
    static bool InSceneOrder(const Drawn& a, const Drawn& b);
    void ListDrawn(World& world);
    bool MendDrawn(World& world, const Rosters& rosters);
    void ListEverything(World& world, const Rosters& rosters);
    void ListObject(GameObject& object, const Rosters& rosters, std::vector<Drawn>& out);
    void MarkListedInstances(const std::vector<Drawn>& listed);
    void SeeRosters(World& world, const Rosters& rosters);
    bool IsNumbered(const GameObject& object) const;
    bool PlaceNewObject(const GameObject& object);
    void NumberSceneOrder(World& world);
    void NumberSubtree(const Transform& transform, std::uint64_t& step, std::uint64_t spacing);
    void EmitDrawn(Walk& walk);
    bool IsMarked(const GameObject& object) const;
    const GameObject* ListedCover(const GameObject& object) const;
    bool IsCoveredByListedLook(ObjectId object) const;
    bool HasRenderable(const GameObject& object) const;
    bool HasRenderableBelow(const Transform& transform) const;
    bool HasRenderableAround(const GameObject& object);
    void AddInstance(Walk& walk, GameObject& object, const Renderable& renderable, std::size_t batch,
                     const ParticleEffect* effect, const Mat4& world);
    void AddBurst(Walk& walk, GameObject& object, const ParticleEffect& effect, const Renderable* renderable,
                  const Mat4& world);
    void AddStandIn(Walk& walk, GameObject& object, const Collider& collider);
    // The batch of `look` in the snapshot being built, made if new.
    std::size_t BatchOf(Walk& walk, const std::string& look);
    // The same for the look an object wears.
    std::size_t BatchOf(Walk& walk, const GameObject& object, const std::string& look);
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
    // While drawn_ is mended: the slots named, what they list now, and the next list (kept for
    // their storage).
    std::vector<ObjectId> changed_;
    std::vector<Drawn> newcomers_;
    std::vector<Drawn> mended_;
    const World* drawnWorld_ = nullptr;
    // The registries' serials and versions when drawn_ was last brought up to date.
    std::uint64_t renderablesSerial_ = 0, renderablesSeen_ = 0;
    std::uint64_t effectsSerial_ = 0, effectsSeen_ = 0;
    std::uint64_t collidersSerial_ = 0, collidersSeen_ = 0;
    std::uint64_t hierarchySeen_ = 0;     // the hierarchy clock at the last numbering
    std::vector<SceneOrder> sceneOrder_;  // by object slot
    std::uint64_t numbering_ = 0;
    // Object slots as bits. Mending asks it once for every listed thing, and the bits of 40,000
    // slots stay in the processor's nearest cache where a number per slot did not.
    class SlotSet {
    public:
        void Clear() { std::fill(words_.begin(), words_.end(), 0); }
        void Insert(std::size_t slot) {
            if (slot / 64 >= words_.size())
                words_.resize(slot / 64 + 1, 0);
            words_[slot / 64] |= std::uint64_t{1} << (slot % 64);
        }
        bool Contains(std::size_t slot) const {
            return slot / 64 < words_.size() && ((words_[slot / 64] >> (slot % 64)) & 1) != 0;
        }

    private:
        std::vector<std::uint64_t> words_;
    };
    SlotSet relisted_;  // the slots the journals named, or (listing everything) already listed
    // By object slot: the generation of the object whose renderable is listed there, else 0.
    std::vector<std::uint32_t> listedInstance_;
    std::vector<Cover> covers_;  // by object slot
    std::int64_t build_ = 0;
    // Where each look's batch is in the snapshot being built, and what its look's name says, made
    // afresh at the start of each build.
    struct BatchLook {
        Color team;  // the family's colour, for renderables without a team colour of their own
        bool isEffect = false;
        static BatchLook Of(std::string_view look);
    };
    std::unordered_map<std::string, std::size_t> batchIndex_;
    std::vector<BatchLook> batchLooks_;  // by batch
    // By object slot: the batch the object's instance went into last (a guess, checked by name).
    std::vector<std::uint32_t> batchOfSlot_;
};

}  // namespace orc
