#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"

namespace orc::game {

// Lets the player skip a level's intro camera flight with a double tap. Shown only while the
// flight plays.
class SkipIntro : public Component {
public:
    static constexpr float kMaxClicksInterval = 0.75f;

    // A tap on the screen; the second of two taps less than 0.75 s apart skips the intro.
    void Tap();

    void EnableIntroHelper();
    void DisableIntroHelper();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Whether the primary pointer went down this frame; the touch input fills this in.
    bool PrimaryPointerWentDown() const;

    float _lastTimeClick = 0.0f;
    ScopedConnection _cinematicsStopped;
    ScopedConnection _cinematicsStarted;
};

}  // namespace orc::game
