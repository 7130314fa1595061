/*
 * Shows a label that rises and fades out, then switches its own object off. The first Init
 * captures the resting position, scale and backing alpha, and each later show starts from those
 * captures, so replays do not drift. ShowAnimation builds a tween sequence whose start callback
 * restores the captured state and whose completion callback hides the object and reports back. A
 * single sequence handle is kept, and it is killed before a new show, on Hide and on destruction.
 */
#include "game/items/GuardedChestTextAnimation.h"

#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace orc::game {

void GuardedChestTextAnimation::Awake() {
    Init();
}

void GuardedChestTextAnimation::OnDestroy() {
    // The sequence's callbacks capture `this`, so it must not run on after the component is gone.
    _animation.Kill();
}

void GuardedChestTextAnimation::Init() {
    // A second capture would take a half-risen position and an already scaled size as the resting
    // state.
    if (_initialised)
        return;
    _initialised = true;
    _startPosition = transform().LocalPosition();
    if (const Image* backing = _backing.Get())
        _backingAlpha = backing->GetColor().a;
    // Read before ScaleRelativeToCamera overwrites the local scale.
    _startScale = transform().LocalScale();
    ScaleRelativeToCamera();
    gameObject().SetActive(false);
}

void GuardedChestTextAnimation::SetCameraTransfrom() {
    if (!_camera)
        _camera = Camera::Main(world());
}

void GuardedChestTextAnimation::ScaleRelativeToCamera() {
    SetCameraTransfrom();
    const Camera* cam = _camera.Get();
    if (cam == nullptr)
        return;
    const Transform& camera = cam->transform();
    // The distance along the view direction, not to the eye: a label at the edge of the screen is
    // no smaller than one in the middle at the same depth.
    const float depth = Dot(transform().Position() - camera.Position(), camera.Forward());
    // Multiplies the captured scale, not the current one, so repeated calls do not compound. With
    // the default factor of 0.025, a depth of 40 gives the captured size and a depth of 80 twice
    // that.
    transform().SetLocalScale(_startScale * (depth * _scaleFactor));
}

void GuardedChestTextAnimation::ResetAniimation() {
    transform().SetLocalPosition(_startPosition);
    if (Text* text = _text.Get())
        text->SetColor(Color::White());
    if (Image* backing = _backing.Get()) {
        Color color = backing->GetColor();
        color.a = _backingAlpha;
        backing->SetColor(color);
    }
    gameObject().SetActive(true);
}

void GuardedChestTextAnimation::ShowAnimation(std::function<void()> onAnimationFinished) {
    Init();
    ScaleRelativeToCamera();
    _animation.Kill();
    _animation = ShowTextAnimation(std::move(onAnimationFinished));
}

Sequence GuardedChestTextAnimation::ShowTextAnimation(std::function<void()> onAnimationFinished) {
    TweenManager& tweens = world().System<TweenManager>();
    Text* text = _text.Get();
    Sequence sequence = tweens.CreateSequence();
    sequence.OnStart([this] { ResetAniimation(); });
    // The target is absolute: a label resting at height 2 rises to 5 even if the previous run was
    // cut off halfway.
    sequence.Append(tweens.LocalMove(gameObject(), _startPosition + kRise, _animationTime));
    if (text != nullptr) {
        sequence.Join(tweens
                          .TweenFloat([text] { return text->GetColor().a; },
                                      [text](float alpha) {
                                          Color color = text->GetColor();
                                          color.a = alpha;
                                          text->SetColor(color);
                                      },
                                      0.0f, _animationTime)
                          .SetTarget(text));
    }
    if (Image* backing = _backing.Get()) {
        sequence.Join(tweens
                          .TweenFloat([backing] { return backing->GetColor().a; },
                                      [backing](float alpha) {
                                          Color color = backing->GetColor();
                                          color.a = alpha;
                                          backing->SetColor(color);
                                      },
                                      0.0f, _animationTime)
                          .SetTarget(backing));
    }
    sequence.OnComplete([this, done = std::move(onAnimationFinished)] {
        // Hidden first, so the callback already finds the label inactive.
        gameObject().SetActive(false);
        if (done)
            done();
    });
    sequence.SetTarget(this);
    return sequence;
}

void GuardedChestTextAnimation::Hide() {
    // Hide may come before Awake; Init must then capture the resting state before anything else
    // changes it.
    Init();
    _animation.Kill();
    gameObject().SetActive(false);
}

bool GuardedChestTextAnimation::IsShowing() const {
    return gameObject().ActiveSelf();
}

}  // namespace orc::game
