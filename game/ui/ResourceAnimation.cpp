/*
 * Runs one pop-up from placement to its return to the pool; both ShowAnimation forms end in the
 * same timed coroutine.
 */
#include "game/ui/ResourceAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/Randomizer.h"

#include <string>

namespace orc::game {

void ResourceAnimation::ShowAnimation(Vec3 position, int amount) {
    if (Text* label = _amountText.Get())
        label->SetText("+" + std::to_string(amount));
    ShowAnimation(position);
}

void ResourceAnimation::ShowAnimation(Vec3 position) {
    Transform& own = transform();
    own.SetPosition(position);
    // Around its own vertical axis, so pop-ups from one spot do not all look alike.
    own.SetRotation(own.Rotation() * Quat::AngleAxis(Randomizer::GetRandomNumber(0.0f, 360.0f), Vec3::Up()));
    StartCoroutine(StopAnimation());
}

Routine ResourceAnimation::StopAnimation() {
    co_await WaitForSeconds(_animTime);
    // Rewound before the object goes back, so the next use does not start where this flight ended.
    if (PathFollower* follower = FollowPath())
        follower->ResetPath();
    ReturnToPool();
}

PathFollower* ResourceAnimation::FollowPath() {
    // Searched for on first use and then kept; while none is found, each call searches again.
    if (!_followPathScript)
        _followPathScript = gameObject().GetComponentInChildren<PathFollower>(true);
    return _followPathScript.Get();
}

}  // namespace orc::game
