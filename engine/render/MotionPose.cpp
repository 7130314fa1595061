#include "engine/render/MotionPose.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/Animator.h"

namespace orc {
namespace {

constexpr float kBobHeight = 0.12f;
constexpr float kWalkLean = 4.0f;
constexpr float kLungeReach = 0.45f;
constexpr float kLungeLean = 14.0f;
constexpr float kSinkDepth = 2.2f;

float EaseOut(float t) {
    t = Clamp01(t);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

// 0 -> 1 -> 0 over a blow.
float LungeShape(float age) {
    if (age < 0 || age > MotionTimings::kLunge)
        return 0;
    return std::sin(kPi * age / MotionTimings::kLunge);
}

}  // namespace

Mat4 MotionPose::Matrix() const {
    return Mat4::Translation(offset) * Mat4::Rotation(Quat::AngleAxis(pitchDegrees, Vec3::Right()));
}

namespace {

// Reads the flags again when the animator changed since they were read; true when it did.
bool ReadFlags(const Animator& animator, MotionMemory& memory) {
    if (animator.Revision() == memory.readRevision)
        return false;
    memory.dying = animator.GetBool(MotionParameters::kDying);
    memory.attacking = animator.GetBool(MotionParameters::kAttacking);
    memory.moving = animator.GetBool(MotionParameters::kMoving);
    memory.readRevision = animator.Revision();
    return true;
}

}  // namespace

MotionPose PoseFor(Animator& animator, MotionMemory& memory, double now, float seed) {
    const float speed = animator.Speed();
    MotionPose pose;
    const bool changed = ReadFlags(animator, memory);

    if (memory.dying) {
        if (memory.dyingSince < 0)
            memory.dyingSince = now;
        const auto dead = static_cast<float>(now - memory.dyingSince) * speed;
        pose.pitchDegrees = -90.0f * EaseOut(dead / MotionTimings::kFall);
        const float sinking = (dead - MotionTimings::kFall - MotionTimings::kLieStill) / MotionTimings::kSink;
        // The offset is applied outside the tip, so this sinks along the object's own down.
        pose.offset.y = -kSinkDepth * Clamp01(sinking);
        return pose;
    }
    memory.dyingSince = -1;

    // A blow: a fresh play of the attack state, or a consumed attack trigger. Either is a change
    // of the animator, and both were taken in at the revision read last.
    if (changed) {
        if (animator.StatePlayCount() != memory.seenStatePlays) {
            memory.seenStatePlays = animator.StatePlayCount();
            if (animator.CurrentState() == MotionParameters::kAttack) {
                memory.usesAttackState = true;
                memory.lungeSince = animator.StateStartTime();
            }
        }
        if (animator.ConsumeTrigger(MotionParameters::kAttack)) {
            memory.usesAttackState = true;
            memory.lungeSince = now;
            memory.readRevision = animator.Revision();  // consuming is a change of our own
        }
    }

    float lunge = 0;
    if (memory.usesAttackState) {
        lunge = LungeShape(static_cast<float>(now - memory.lungeSince) * speed);
    } else if (memory.attacking) {
        const float cycle = std::fmod(static_cast<float>(now) * speed + seed, MotionTimings::kFightCycle);
        lunge = LungeShape(cycle);
    }
    if (lunge > 0) {
        pose.offset.z = kLungeReach * lunge;
        pose.pitchDegrees = kLungeLean * lunge;
        return pose;
    }

    if (memory.moving) {
        const float phase = (static_cast<float>(now) * speed * MotionTimings::kStepsPerSecond + seed) * kPi;
        pose.offset.y = kBobHeight * std::fabs(std::sin(phase));
        pose.pitchDegrees = kWalkLean;
    }
    return pose;
}

}  // namespace orc
