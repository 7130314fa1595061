#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace orc {

class Animator;

// The names by which fighters' animation controllers are driven.
struct MotionParameters {
    static constexpr const char* kMoving = "isMoving";        // bool: walking
    static constexpr const char* kAttacking = "isAttacking";  // bool: in a fight
    static constexpr const char* kDying = "isDying";          // bool: falling dead
    static constexpr const char* kAttack = "Attack";          // state played (or trigger set) per blow
};

// How long the simple motions take, in seconds of animation time.
struct MotionTimings {
    static constexpr float kStepsPerSecond = 2.2f;
    static constexpr float kLunge = 0.4f;       // one blow
    static constexpr float kFightCycle = 1.0f;  // blows while fighting without per-blow states
    static constexpr float kFall = 0.5f;        // from standing to lying
    static constexpr float kLieStill = 2.5f;    // lying before sinking into the ground
    static constexpr float kSink = 2.0f;
};

// What a model does on top of its object's pose, in the model's own space (before its size):
// lifted, pushed forward, tipped about its right axis (positive tips it forward).
struct MotionPose {
    Vec3 offset{};
    float pitchDegrees = 0;

    bool IsRest() const { return offset == Vec3{} && pitchDegrees == 0; }
    Mat4 Matrix() const;
};

// What the builder remembers of one animated object between frames.
struct MotionMemory {
    double dyingSince = -1;    // game time the fall began; negative while alive
    double lungeSince = -1e9;  // game time of the last blow
    int seenStatePlays = 0;    // the animator's play count when last looked at
    bool usesAttackState = false;
    // The animator's flags as read at revision `readRevision` (0: never read). Reading them by
    // name each frame was a fifth of posing a soldier, and soldiers' animators change a few times
    // a battle; any change (a new play or trigger too) gives the animator a revision never seen.
    std::uint64_t readRevision = 0;
    bool dying = false;
    bool attacking = false;
    bool moving = false;
};

// The pose of an animated model at game time `now`. Walking bobs it, a blow lunges it forward,
// dying tips it over backwards and, after a while on the ground, sinks it out of sight. `seed`
// (0..1) keeps look-alikes out of step.
MotionPose PoseFor(Animator& animator, MotionMemory& memory, double now, float seed);

}  // namespace orc
