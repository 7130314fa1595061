/*
 * Starts an endless back-and-forth scale tween and kills it with the component.
 */
#include "game/ui/ScaleTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace orc::game {

void ScaleTween::Start() {
    // The settings are read once, here; setters called later do not alter the running tween.
    _pulse = world()
                 .System<TweenManager>()
                 .Scale(gameObject(), _scale, _speed)
                 .SetDelay(_delay)
                 .SetEase(_ease)
                 .SetLoops(kInfiniteLoops, LoopType::Yoyo);
}

void ScaleTween::OnDestroy() {
    _pulse.Kill();
}

}  // namespace orc::game
