#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace orc {
class GameObject;
}

namespace orc::game {

// Lets the player skip a level's intro camera flight with a double tap (or a double click). Shown
// only while the flight plays, with its hint on screen.
class SkipIntro : public Component {
public:
    static constexpr float kMaxClicksInterval = 0.75f;

    // A tap on the screen; the second of two taps less than 0.75 s apart skips the intro.
    void Tap();

    void EnableIntroHelper();
    void DisableIntroHelper();

    // Authored: the "tap to skip" hint, shown and hidden with the helper.
    void SetHint(GameObject* hint);
    GameObject* Hint() const { return _hint.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Whether the first finger or the left mouse button went down this frame.
    static bool PrimaryPointerWentDown();
    void SetHintShown(bool shown);

    float _lastTimeClick = 0.0f;
    ScopedConnection _cinematicsStopped;
    ScopedConnection _cinematicsStarted;
    Ref<GameObject> _hint;
};

}  // namespace orc::game
