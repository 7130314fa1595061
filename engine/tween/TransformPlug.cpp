/*
 * Moves one transform property from a start value to a target. Capture stores the start in from_
 * or fromRotation_, depending on the channel, and Apply blends from there to the target and writes
 * the result back. Capture has to run first, or the blend begins at a default value. Both switches
 * must cover the same channels and use the same space, local or not.
 */
#include "engine/tween/TransformPlug.h"
#include "engine/core/GameObject.h"

namespace orc {

void TransformPlug::Capture() {
    Transform& t = object_->transform();
    switch (channel_) {
        case Channel::Position:
            from_ = t.Position();
            break;
        case Channel::LocalPosition:
        case Channel::LocalX:
        case Channel::LocalY:
        case Channel::LocalZ:
            // The axis channels store the whole position, though Apply later uses just the one
            // component.
            from_ = t.LocalPosition();
            break;
        case Channel::LocalScale:
            from_ = t.LocalScale();
            break;
        case Channel::Rotation:
            fromRotation_ = t.Rotation();
            break;
        case Channel::LocalRotation:
            fromRotation_ = t.LocalRotation();
            break;
    }
}

void TransformPlug::Apply(float eased) {
    Transform& t = object_->transform();
    switch (channel_) {
        case Channel::Position:
            t.SetPosition(TweenLerp(from_, to_, eased));
            break;
        case Channel::LocalPosition:
            t.SetLocalPosition(TweenLerp(from_, to_, eased));
            break;
        // One axis only: the other two stay wherever other code puts them meanwhile.
        case Channel::LocalX: {
            // Read afresh on each call, so tweens on different axes can share an object. With x
            // going from 2 to 6, a fraction of 0.25 writes x = 3 and leaves y and z as just read.
            Vec3 p = t.LocalPosition();
            p.x = TweenLerp(from_.x, to_.x, eased);
            t.SetLocalPosition(p);
            break;
        }
        case Channel::LocalY: {
            Vec3 p = t.LocalPosition();
            p.y = TweenLerp(from_.y, to_.y, eased);
            t.SetLocalPosition(p);
            break;
        }
        case Channel::LocalZ: {
            Vec3 p = t.LocalPosition();
            p.z = TweenLerp(from_.z, to_.z, eased);
            t.SetLocalPosition(p);
            break;
        }
        case Channel::LocalScale:
            t.SetLocalScale(TweenLerp(from_, to_, eased));
            break;
        case Channel::Rotation:
            // At exactly 1 the blend returns the target itself, so no rounding is left in the
            // final rotation.
            t.SetRotation(TweenLerp(fromRotation_, toRotation_, eased));
            break;
        case Channel::LocalRotation:
            t.SetLocalRotation(TweenLerp(fromRotation_, toRotation_, eased));
            break;
    }
}

}  // namespace orc
