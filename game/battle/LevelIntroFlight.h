#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Object.h"
#include "game/battle/LevelController.h"

namespace orc {
class CameraPathAnimator;
}

namespace orc::game {

// A level's intro camera flight on the level object: plays the object's camera path and tells the
// game when it starts (CinematicsStarted) and when it has reached its end (CinematicsStopped), also
// after a skip.
class LevelIntroFlight : public LevelIntroPath {
public:
    bool IsPlaying() const override;
    void JumpToLastSegment() override;
    void Play(float seconds) override;

protected:
    void Awake() override;

private:
    CameraPathAnimator* Animator() const { return _animator.Get(); }

    Ref<CameraPathAnimator> _animator;
    ScopedConnection _started;
    ScopedConnection _finished;
};

}  // namespace orc::game
