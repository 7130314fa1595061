/*
 * Plays one delayed scale tween per star and keeps the handles, so that a restart or the
 * component's destruction can kill those still running.
 */
#include "game/ui/StarReveal.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace orc::game {

void StarReveal::SetStars(std::vector<GameObject*> stars) {
    _stars.clear();
    for (GameObject* star : stars)
        _stars.emplace_back(star);
}

void StarReveal::Restart() {
    gameObject().SetActive(true);
    KillTweens();
    TweenManager& tweens = world().System<TweenManager>();
    // Stars start at 0.3, 0.6, 0.9 seconds and so on, each as the one before it ends. A star that
    // no longer exists is skipped and takes up no time.
    float delay = kSecondsPerStar;
    for (const Ref<GameObject>& star : _stars) {
        GameObject* shown = star.Get();
        if (shown == nullptr)
            continue;
        shown->transform().SetLocalScale({0, 0, 0});
        _tweens.push_back(tweens.Scale(*shown, 1.0f, kSecondsPerStar)
                              .SetEase(Ease::OutBack)
                              .SetDelay(delay)
                              .SetUpdate(true)
                              .SetTarget(shown));
        delay += kSecondsPerStar;
    }
}

bool StarReveal::IsPlaying() const {
    for (const Tween& tween : _tweens) {
        if (tween.IsActive())
            return true;
    }
    return false;
}

void StarReveal::KillTweens() {
    for (Tween& tween : _tweens)
        tween.Kill();
    _tweens.clear();
}

void StarReveal::OnDestroy() {
    KillTweens();
}

}  // namespace orc::game
