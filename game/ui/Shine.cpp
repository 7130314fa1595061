/*
 * Repeats a linear sweep by having each tween's completion callback move the child back and call
 * Animate again, until a disable or destroy kills the tween.
 */
#include "game/ui/Shine.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Randomizer.h"

namespace orc::game {

void Shine::Start() {
    if (runOnStart)
        Animate();
}

void Shine::Animate() {
    GameObject* moving = shine.Get();
    if (moving == nullptr)
        return;
    _hasAnimated = true;
    _animation.Kill();
    // `speed` is the sweep's duration in seconds. The first sweep starts wherever the child
    // stands; later ones start at -offset.
    _animation = world()
                     .System<TweenManager>()
                     .LocalMoveX(*moving, offset, speed)
                     .SetEase(Ease::Linear)
                     .SetDelay(Randomizer::GetRandomNumber(minDelay, maxDelay))
                     .OnComplete([this] {
                         if (GameObject* sweeping = shine.Get()) {
                             Vec3 position = sweeping->transform().LocalPosition();
                             position.x = -offset;
                             sweeping->transform().SetLocalPosition(position);
                         }
                         Animate();
                     });
}

void Shine::OnEnable() {
    // Before the first Animate there is nothing to resume, and runOnStart decides in Start.
    if (!_hasAnimated)
        return;
    _animation.Kill();
    Animate();
}

void Shine::OnDisable() {
    _animation.Kill();
}

void Shine::OnDestroy() {
    _animation.Kill();
}

}  // namespace orc::game
