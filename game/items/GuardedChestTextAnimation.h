#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace orc {
class Camera;
}  // namespace orc

namespace orc::game {

// The label over a chest that tells the player orcs still guard it: it rises and fades out over
// two seconds, kept the same size on screen however far the camera is.
class GuardedChestTextAnimation : public Component {
public:
    static constexpr float kDefaultAnimationTime = 2.0f;
    static constexpr float kDefaultScaleFactor = 0.025f;
    // How far the label rises while it fades.
    static constexpr Vec3 kRise{0.0f, 3.0f, 0.0f};

    // Authored, before it wakes.
    void SetText(Text* text) { _text = text; }
    // A plate behind the text that keeps it readable on bright ground; it fades with the text.
    void SetBacking(Image* backing) { _backing = backing; }
    void SetAnimationTime(float seconds) { _animationTime = seconds; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }

    // Remembers where the label stands and how large it is, sizes it for the camera and hides it.
    void Init();
    // Shows the rising, fading label; `onAnimationFinished` runs once it has gone.
    void ShowAnimation(std::function<void()> onAnimationFinished);
    // Stops the label at once and hides it, without calling back (a chest going back to its pool).
    void Hide();
    // Scales the label by its distance in front of the main camera.
    void ScaleRelativeToCamera();

    Text* Label() const { return _text.Get(); }
    bool IsShowing() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetCameraTransfrom();
    void ResetAniimation();
    Sequence ShowTextAnimation(std::function<void()> onAnimationFinished);

    Ref<Text> _text;
    Ref<Image> _backing;
    float _backingAlpha = 1.0f;
    Vec3 _startPosition{};
    Vec3 _startScale{1.0f, 1.0f, 1.0f};
    Ref<Camera> _camera;
    float _animationTime = kDefaultAnimationTime;
    float _scaleFactor = kDefaultScaleFactor;
    bool _initialised = false;
    Sequence _animation;
};

}  // namespace orc::game
