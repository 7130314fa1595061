#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace orc::game {

// A countdown label in the world, turned to face the way the camera looks. It counts down on the
// simulation step and goes away when one second or less remains.
class CountdownScript : public Component {
public:
    void SetCountdownText(Text* label) { countdownText = label; }
    void SetCurrentTime(float seconds) { currentTime = seconds; }
    void SetTimerRunning(bool running) { timerRunning = running; }
    float CurrentTime() const { return currentTime; }
    bool TimerRunning() const { return timerRunning; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    Ref<Text> countdownText;
    float currentTime = 10.0f;
    bool timerRunning = true;
    Ref<Camera> _cam;
};

}  // namespace orc::game
