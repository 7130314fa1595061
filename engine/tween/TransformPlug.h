#pragma once

#include "engine/core/Math.h"
#include "engine/core/fwd.h"
#include "engine/tween/TweenPlug.h"

namespace orc {

// Drives one property of a scene object's transform. The tween's target is the object, so
// the plug is never called once the object is gone.
class TransformPlug final : public TweenPlug {
public:
    enum class Channel {
        Position,
        LocalPosition,
        LocalX,
        LocalY,
        LocalZ,
        LocalScale,
        Rotation,
        LocalRotation
    };

    TransformPlug(GameObject& object, Channel channel, Vec3 to)
        : object_(&object), channel_(channel), to_(to) {}
    TransformPlug(GameObject& object, Channel channel, Quat to)
        : object_(&object), channel_(channel), toRotation_(to.Normalized()) {}

    void Capture() override;
    void Apply(float eased) override;

private:
    GameObject* object_;
    Channel channel_;
    Vec3 from_{};
    Vec3 to_{};
    Quat fromRotation_{};
    Quat toRotation_{};
};

}  // namespace orc
