#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/MotionPose.h"
#include "engine/render/RenderSnapshot.h"

namespace orc {

class GameObject;
class ParticleEffect;
class Renderable;
class Transform;
class World;

// Walks the world once per frame and collects what the client draws: every active object with
// a visible Renderable (grouped by look), stand-in boxes for objects that only have colliders,
// playing particle effects, the cameras, and the interface canvases. Animated objects get simple
// motion from their animation parameters (see MotionPose), which needs a little memory from one
// frame to the next, so keep one builder for a run of frames.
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
    bool Visit(Walk& walk, Transform& transform, const Mat4& parentWorld, bool coveredAbove);
    void AddInstance(Walk& walk, GameObject& object, const Renderable& renderable,
                     const ParticleEffect* effect, const Mat4& world);
    void AddBurst(Walk& walk, GameObject& object, const ParticleEffect& effect, const Renderable* renderable,
                  const Mat4& world);
    void AddStandIns(Walk& walk, GameObject& object);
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
    std::int64_t build_ = 0;
    // Where each look's batch is in the snapshot being built, made afresh at the start of each build.
    std::unordered_map<std::string, std::size_t> batchIndex_;
};

}  // namespace orc
