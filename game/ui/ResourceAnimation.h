#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/path/PathCreator.h"
#include "engine/path/PathFollower.h"
#include "engine/ui/Text.h"
#include "game/battle/PooledObject.h"

namespace orc::game {

// The resource that pops out of a tapped facility and flies along a short path (its child's path
// follower), then goes back to its pool.
class ResourceAnimation : public PooledObject {
public:
    static constexpr float kDefaultAnimTime = 0.3f;

    void SetAnimTime(float seconds) { _animTime = seconds; }
    float AnimTime() const { return _animTime; }

    void ShowAnimation(Vec3 position);
    // The same, with "+amount" written beside the picture.
    void ShowAnimation(Vec3 position, int amount);

    // Authored: the label the amount is written in (absent: the picture flies alone).
    void SetAmountText(Text* label) { _amountText = label; }

private:
    Routine StopAnimation();
    PathFollower* FollowPath();

    float _animTime = kDefaultAnimTime;
    Ref<PathFollower> _followPathScript;
    Ref<Text> _amountText;
};

}  // namespace orc::game
