/*
 * Turns the start and finish signals of the object's camera path into game-wide cinematics events,
 * and forwards play and skip to that path. Awake looks the animator up once, so it has to be on
 * the object by then.
 */
#include "game/battle/LevelIntroFlight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/path/CameraPathAnimator.h"
#include "game/core/EventStream.h"

namespace orc::game {

void LevelIntroFlight::Awake() {
    _animator = gameObject().GetComponent<CameraPathAnimator>();
    if (CameraPathAnimator* animator = Animator()) {
        _started = animator->AnimationStarted().Connect(
            [] { EventStream::FireEvent(Enums::EventTypes::CinematicsStarted); });
        _finished = animator->AnimationFinished().Connect(
            [] { EventStream::FireEvent(Enums::EventTypes::CinematicsStopped); });
    }
}

bool LevelIntroFlight::IsPlaying() const {
    const CameraPathAnimator* animator = Animator();
    return animator != nullptr && animator->IsPlaying();
}

void LevelIntroFlight::JumpToLastSegment() {
    if (CameraPathAnimator* animator = Animator()) {
        // Index of the last segment's first waypoint: 5 waypoints give 3, the segment from 3 to 4.
        // Fewer than two clamp to 0.
        animator->JumpToWaypoint(std::max(0, animator->WaypointCount() - 2));
    }
}

void LevelIntroFlight::Play(float seconds) {
    if (CameraPathAnimator* animator = Animator())
        animator->Play(seconds);
}

}  // namespace orc::game
