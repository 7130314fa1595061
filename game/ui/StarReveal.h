#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace orc::game {

// The victory screen's star reveal of one difficulty: its stars pop in one after the other, on
// the real-time clock, each time it is restarted.
class StarReveal : public Component {
public:
    static constexpr float kSecondsPerStar = 0.3f;

    void SetStars(std::vector<GameObject*> stars);
    const std::vector<Ref<GameObject>>& Stars() const { return _stars; }
    // Shows the effect and plays it from the start.
    void Restart();
    bool IsPlaying() const;

protected:
    void OnDestroy() override;

private:
    void KillTweens();

    std::vector<Ref<GameObject>> _stars;
    std::vector<Tween> _tweens;
};

}  // namespace orc::game
