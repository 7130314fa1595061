/*
 * Drives a figure while it is enabled: OnEnable starts the PlayClips routine, which waits, then
 * shuffles and plays the clips round after round, each with a scale lunge; OnDisable stops the
 * routine and the lunge and restores the scale.
 */
#include "game/ui/units/ShowroomUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/core/CollectionsExtensions.h"

namespace orc::game {

namespace {
// A flat figure shows its attack as a short lunge.
constexpr float kLungeScale = 1.12f;
constexpr float kLungeSeconds = 0.3f;
}  // namespace

void ShowroomUnit::Awake() {
    if (animator.Get() == nullptr)
        animator = GetComponent<Animator>();
    if (Animator* figure = animator.Get())
        figure->SetSpeed(kAnimationSpeed);
}

void ShowroomUnit::OnEnable() {
    StopCoroutine(_routine);
    _routine = StartCoroutine(PlayClips());
}

void ShowroomUnit::OnDisable() {
    StopCoroutine(_routine);
    _lunge.Kill();
    transform().SetLocalScale({1, 1, 1});
}

void ShowroomUnit::OnDestroy() {
    _lunge.Kill();
}

Routine ShowroomUnit::PlayClips() {
    co_await WaitForSeconds(kStartDelaySeconds);
    while (true) {
        CollectionsExtensions::Shuffle(clipList);
        // This loop holds its place in clipList across the waits, so the list must not be replaced
        // while the routine runs.
        for (const std::string& clip : clipList) {
            PlayClip(clip);
            co_await WaitForSeconds(kBetweenClipsSeconds);
        }
        // An empty list skips the loop above; without this wait the routine would spin without
        // ever yielding.
        if (clipList.empty())
            co_await WaitForSeconds(kBetweenClipsSeconds);
    }
}

void ShowroomUnit::PlayClip(const std::string& clip) {
    if (Animator* figure = animator.Get())
        figure->Play(clip, true);
    _lunge.Kill();
    transform().SetLocalScale({1, 1, 1});
    _lunge = world()
                 .System<TweenManager>()
                 .Scale(gameObject(), kLungeScale, kLungeSeconds)
                 .SetLoops(2, LoopType::Yoyo);
}

}  // namespace orc::game
