/*
 * Flies an object along a smooth open path through waypoints within a set time, turning it from
 * one waypoint's rotation to the next. Play resets the clock and places the object at the start;
 * each Update while playing adds time, converts it to a distance and hands that to Place, which
 * sets position, rotation and current waypoint. The flight's state is its elapsed time, so a jump
 * works by rewriting that time.
 */
#include "engine/path/CameraPathAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace orc {

// A flight under way goes on with its elapsed time unchanged, so the next Update places it at the
// same fraction of the new path.
void CameraPathAnimator::SetWaypoints(std::vector<CameraWaypoint> waypoints) {
    waypoints_ = std::move(waypoints);
    std::vector<Vec3> positions;
    positions.reserve(waypoints_.size());
    for (const CameraWaypoint& w : waypoints_)
        positions.push_back(w.position);
    path_ = BezierPath::ThroughPoints(positions);
    current_ = std::clamp(current_, 0, std::max(0, WaypointCount() - 1));
}

void CameraPathAnimator::SetAnimatedObject(GameObject* object) {
    animated_ = object;
    hasAnimated_ = object != nullptr;
}

// Once an object has been set, a null from its handle is passed on instead of falling back to the
// own object; Update ends the flight on it.
GameObject* CameraPathAnimator::AnimatedObject() const {
    return hasAnimated_ ? animated_.Get() : &gameObject();
}

Transform* CameraPathAnimator::Flyer() const {
    GameObject* o = AnimatedObject();
    return o != nullptr && !o->IsDestroyRequested() ? &o->transform() : nullptr;
}

void CameraPathAnimator::Play(float durationSeconds) {
    duration_ = std::max(0.0f, durationSeconds);
    elapsed_ = 0;
    current_ = 0;
    playing_ = true;
    playFrame_ = world().time().frameCount;
    lastRealTime_ = world().time().realtimeSinceStartup;
    Place(0);
    // Emitted last, so listeners find the flight fully set up.
    started_.Emit();
}

void CameraPathAnimator::Stop() {
    playing_ = false;
}

int CameraPathAnimator::WaypointAt(double distance) const {
    // The last anchor at or before the distance; a flight under way is never past the last segment.
    int index = 0;
    // The last waypoint is left out, so Place can blend from the result to a following one: four
    // waypoints give at most index 2.
    for (int i = 1; i < WaypointCount() - 1; ++i) {
        if (static_cast<double>(path_.DistanceAtAnchor(i)) <= distance + 1e-6)
            index = i;
    }
    return index;
}

bool CameraPathAnimator::JumpToWaypoint(int index) {
    if (!playing_)
        return false;
    index = std::clamp(index, 0, std::max(0, WaypointCount() - 1));
    const float length = path_.Length();
    // With a duration of 10, a length of 20 and the anchor at 5, elapsed time becomes 2.5. A path
    // of no length counts as flown, so the next move finishes it.
    elapsed_ =
        length > 0 ? static_cast<double>(duration_) * path_.DistanceAtAnchor(index) / length : duration_;
    Place(length > 0 ? path_.DistanceAtAnchor(index) : 0);
    // Place cannot report the last waypoint, so the index is set again after it.
    current_ = index;
    return true;
}

void CameraPathAnimator::Place(double distance) {
    Transform* flyer = Flyer();
    if (flyer == nullptr || waypoints_.empty())
        return;
    current_ = WaypointAt(distance);
    // An animator flying its own object measures from the object's parent: measuring from the
    // object itself would move the path with every step along it.
    const Transform* space = flyer == &transform() ? transform().Parent() : &transform();
    const Vec3 local = path_.PointAtDistance(static_cast<float>(distance), EndOfPathInstruction::Stop);
    flyer->SetPosition(space != nullptr ? space->TransformPoint(local) : local);
    if (!applyRotations_)
        return;
    Quat rotation = waypoints_[static_cast<std::size_t>(current_)].rotation;
    if (current_ + 1 < WaypointCount()) {
        const double from = path_.DistanceAtAnchor(current_);
        const double span = path_.DistanceAtAnchor(current_ + 1) - from;
        // Waypoints at the same distance leave no span to blend over; the later rotation is taken.
        const float f = span > 0 ? static_cast<float>(std::clamp((distance - from) / span, 0.0, 1.0)) : 1.0f;
        rotation = Slerp(rotation, waypoints_[static_cast<std::size_t>(current_ + 1)].rotation, f);
    }
    flyer->SetRotation(space != nullptr ? space->Rotation() * rotation : rotation);
}

void CameraPathAnimator::Update() {
    if (!playing_)
        return;
    const TimeState& time = world().time();
    const double realNow = time.realtimeSinceStartup;
    const double realSeconds = std::max(0.0, realNow - lastRealTime_);
    // Stored before the early return below, so real time spent before the first move is not
    // counted in it.
    lastRealTime_ = realNow;
    // Started during this frame: its first move belongs to the next one.
    if (time.frameCount == playFrame_)
        return;
    if (Flyer() == nullptr) {
        // What was flying is gone; there is nothing left to finish.
        playing_ = false;
        return;
    }
    elapsed_ += realtime_ ? realSeconds : time.deltaTime;
    const float length = path_.Length();
    if (elapsed_ < duration_ && WaypointCount() >= 2) {
        Place(length * elapsed_ / duration_);
        return;
    }
    elapsed_ = duration_;
    Place(length);
    // Cleared before the signal, so a listener may call Play again without its new flight being
    // switched off here.
    playing_ = false;
    current_ = std::max(0, WaypointCount() - 1);
    finished_.Emit();
}

}  // namespace orc
