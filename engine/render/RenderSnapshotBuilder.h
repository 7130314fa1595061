#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/MotionPose.h"
#include "engine/render/RenderSnapshot.h"

namespace orc {

class GameObject;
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

private:
    struct Walk;
    bool Visit(Walk& walk, Transform& transform, const Mat4& parentWorld, bool coveredAbove);
    void AddInstance(Walk& walk, GameObject& object, const Mat4& world);
    void AddBurst(Walk& walk, GameObject& object, const Mat4& world);
    void AddStandIns(Walk& walk, GameObject& object);
    void CollectViews(World& world, RenderSnapshot& snapshot) const;
    void CollectInterface(World& world, RenderSnapshot& snapshot) const;
    void ForgetUnseen();

    static std::uint64_t Key(const GameObject& object);

    RenderSnapshotOptions options_;
    struct Remembered {
        MotionMemory memory;
        std::int64_t lastSeen = 0;  // the build that last posed the object
    };
    std::unordered_map<std::uint64_t, Remembered> motion_;
    std::int64_t build_ = 0;
};

}  // namespace orc
