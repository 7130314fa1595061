#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace orc::game {

// A glint that sweeps across a button or picture now and then: its `shine` child moves along its
// local x axis from -offset to offset, waits a random moment and sweeps again.
class Shine : public Component {
public:
    void SetShine(GameObject* moving) { shine = moving; }
    void SetOffset(float value) { offset = value; }
    void SetSpeed(float seconds) { speed = seconds; }
    void SetDelayRange(float minSeconds, float maxSeconds) {
        minDelay = minSeconds;
        maxDelay = maxSeconds;
    }
    void SetRunOnStart(bool run) { runOnStart = run; }
    bool IsSweeping() const { return _animation.IsActive(); }

    void Animate();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<GameObject> shine;
    float offset = 300.0f;
    float speed = 0.6f;
    float minDelay = 2.0f;
    float maxDelay = 5.0f;
    bool runOnStart = true;
    Tween _animation;
    bool _hasAnimated = false;
};

}  // namespace orc::game
