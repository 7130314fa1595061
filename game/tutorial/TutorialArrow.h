#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace orc {
class GameObject;
}

namespace orc::game {

// A bouncing arrow over something the tutorial wants tapped. The arrow picture is a child object
// (kArrowName); this object only holds the arrow in its place, hidden until the tutorial shows it.
class TutorialArrow : public Component {
public:
    static constexpr const char* kArrowName = "Arrow";
    static constexpr float kDefaultAnimTime = 0.75f;
    static constexpr float kDefaultBounceHeight = 1.5f;

    // Makes an arrow object named kObjectName under `parent` whose picture hangs `height` above
    // the parent and bounces kDefaultBounceHeight higher.
    static TutorialArrow& Create(GameObject& parent, float height);
    static constexpr const char* kObjectName = "TutorialArrow";
    static constexpr const char* kArrowLook = "marker.tutorial_arrow";

    // Starts the endless bounce and shows the picture.
    void ShowArrow();
    // Back to where it was made, still and hidden.
    void HideArrow();
    bool IsShown() const;

    // --- Authored, before it wakes -----------------------------------------------------------------
    void SetArrow(GameObject* arrow) { _arrow = arrow; }
    // The local height the picture bobs up to.
    void SetYAnimPosition(float y) { _yAnimPosition = y; }
    void SetAnimTime(float seconds) { _animTime = seconds; }
    GameObject* Arrow() const { return _arrow.Get(); }
    float YAnimPosition() const { return _yAnimPosition; }
    float YStartPosition() const { return _yStartPosition; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetPictureShown(bool shown);

    Ref<GameObject> _arrow;
    float _yAnimPosition = kDefaultBounceHeight;
    float _animTime = kDefaultAnimTime;
    float _yStartPosition = 0.0f;
    Tween _arrowSequence;
};

}  // namespace orc::game
