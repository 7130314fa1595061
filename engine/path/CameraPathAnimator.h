#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/path/BezierPath.h"

namespace orc {

class GameObject;

// One stop of a camera flight, in the animator's local space.
struct CameraWaypoint {
    Vec3 position;
    Quat rotation = Quat::Identity();
};

// Flies an object (normally the camera) along a smooth curve through waypoints over a given
// duration, at an even speed along the curve, turning it from each waypoint's rotation to the
// next. The waypoints are in this component's local space, so a flight authored on a level
// object moves with the level (when it flies its own object, in that object's parent's space).
//
// Runs on the game clock unless told to use real time; a flight started during a frame moves
// from the next frame on. AnimationStarted fires inside Play; AnimationFinished fires once,
// in the frame in which the flight reaches its last waypoint (also after a jump).
class CameraPathAnimator : public Component {
public:
    void SetWaypoints(std::vector<CameraWaypoint> waypoints);
    const std::vector<CameraWaypoint>& Waypoints() const { return waypoints_; }
    int WaypointCount() const { return static_cast<int>(waypoints_.size()); }

    // The object that flies; this component's own object unless set.
    void SetAnimatedObject(GameObject* object);
    GameObject* AnimatedObject() const;
    // Also apply the waypoints' rotations (on by default).
    bool AppliesRotations() const { return applyRotations_; }
    void SetAppliesRotations(bool apply) { applyRotations_ = apply; }
    bool UsesRealtime() const { return realtime_; }
    void SetUsesRealtime(bool realtime) { realtime_ = realtime; }

    // Starts from the first waypoint (again, if already flying). With fewer than two
    // waypoints or no duration the flight ends in the next frame.
    void Play(float durationSeconds);
    // Stops where it is; no end notification.
    void Stop();
    bool IsPlaying() const { return playing_; }
    float Duration() const { return duration_; }
    float Elapsed() const { return static_cast<float>(elapsed_); }

    // The waypoint most recently passed (the last one once the flight has ended).
    int CurrentWaypointIndex() const { return current_; }
    // While flying: continue from waypoint `index` (clamped to the waypoints) at once, keeping
    // the flight's speed. False, changing nothing, when not flying.
    bool JumpToWaypoint(int index);

    Signal<>& AnimationStarted() { return started_; }
    Signal<>& AnimationFinished() { return finished_; }

protected:
    void Update() override;

private:
    void Place(double distance);
    int WaypointAt(double distance) const;
    Transform* Flyer() const;

    std::vector<CameraWaypoint> waypoints_;
    BezierPath path_;  // through the waypoint positions, local space
    Ref<GameObject> animated_;
    bool hasAnimated_ = false;
    bool applyRotations_ = true;
    bool realtime_ = false;
    bool playing_ = false;
    float duration_ = 0;
    double elapsed_ = 0;
    double lastRealTime_ = 0;
    std::int64_t playFrame_ = -1;
    int current_ = 0;
    Signal<> started_;
    Signal<> finished_;
};

}  // namespace orc
