#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/fx/Animator.h"
#include "engine/tween/Tween.h"

namespace orc::game {

// The figure of the selected unit type in the units window: a few seconds after it appears it
// plays its clips in a shuffled order, one every seven seconds, for as long as it is shown.
class ShowroomUnit : public Component {
public:
    static constexpr float kAnimationSpeed = 0.5f;
    static constexpr float kStartDelaySeconds = 3.0f;
    static constexpr float kBetweenClipsSeconds = 7.0f;

    Animator* GetAnimator() const { return animator.Get(); }
    const std::vector<std::string>& ClipList() const { return clipList; }

    // --- Authored parts, set before the figure wakes ---------------------------------------------
    void SetAnimator(Animator* figureAnimator) { animator = figureAnimator; }
    void SetClipList(std::vector<std::string> clips) { clipList = std::move(clips); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine PlayClips();
    void PlayClip(const std::string& clip);

    Ref<Animator> animator;
    std::vector<std::string> clipList{"Attack"};
    RoutineHandle _routine;
    Tween _lunge;
};

}  // namespace orc::game
