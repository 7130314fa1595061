#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace orc::game {

// A gentle endless pulse: scales the object to `scale` and back, over and over.
class ScaleTween : public Component {
public:
    void SetScale(float scale) { _scale = scale; }
    void SetSpeed(float seconds) { _speed = seconds; }
    void SetDelay(float seconds) { _delay = seconds; }
    void SetEase(Ease ease) { _ease = ease; }
    bool IsPulsing() const { return _pulse.IsActive(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float _scale = 1.1f;
    float _speed = 0.5f;
    float _delay = 0.0f;
    Ease _ease = Ease::InOutSine;
    Tween _pulse;
};

}  // namespace orc::game
