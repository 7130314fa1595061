/*
 * Moves a marker picture up and down above its holder with an endless tween. Create builds the
 * holder and picture, Awake remembers the resting height and hides the picture, and ShowArrow and
 * HideArrow start and end the bounce. The picture is held through a Ref that is checked before
 * use, so the methods do nothing to a picture that is gone.
 */
#include "game/tutorial/TutorialArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderable.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTypes.h"

namespace orc::game {

TutorialArrow& TutorialArrow::Create(GameObject& parent, float height) {
    World& world = parent.world();
    GameObject& holder = world.CreateObject(kObjectName, &parent.transform());
    GameObject& picture = world.CreateObject(kArrowName, &holder.transform());
    // Placed before the component is added, because Awake takes this height as the resting one. A
    // height of 2 rests at 2 and bounces up to 3.5.
    picture.transform().SetLocalPosition({0.0f, height, 0.0f});
    picture.AddComponent<Renderable>(kArrowLook);
    auto* arrow = holder.AddComponent<TutorialArrow>();
    arrow->SetArrow(&picture);
    arrow->SetYAnimPosition(height + kDefaultBounceHeight);
    return *arrow;
}

void TutorialArrow::Awake() {
    // An arrow set beforehand wins; otherwise the child is looked up by name.
    if (!_arrow) {
        if (Transform* child = transform().Find(kArrowName))
            _arrow = &child->gameObject();
    }
    if (GameObject* arrow = _arrow.Get())
        _yStartPosition = arrow->transform().LocalPosition().y;
    SetPictureShown(false);
}

void TutorialArrow::OnDestroy() {
    // The tween loops forever, so it has to be ended along with this component.
    _arrowSequence.Kill();
}

void TutorialArrow::ShowArrow() {
    GameObject* arrow = _arrow.Get();
    if (arrow == nullptr)
        return;
    // Ends a bounce already running, so that two tweens never drive the same height.
    _arrowSequence.Kill();
    Ref<GameObject> picture = arrow;
    _arrowSequence = world()
                         .System<TweenManager>()
                         .LocalMoveY(*arrow, _yAnimPosition, _animTime)
                         .SetEase(Ease::InOutSine)
                         .SetLoops(kInfiniteLoops, LoopType::Yoyo)
                         .SetTarget(arrow)
                         .OnStart([picture] {
                             // The picture appears only when the tween starts, so IsShown can
                             // still be false right after ShowArrow. The captured Ref covers a
                             // picture destroyed before then.
                             if (GameObject* shown = picture.Get())
                                 shown->SetActive(true);
                         });
}

void TutorialArrow::HideArrow() {
    if (GameObject* arrow = _arrow.Get()) {
        Vec3 local = arrow->transform().LocalPosition();
        // Only the height is reset, as the tween moves nothing else.
        local.y = _yStartPosition;
        arrow->transform().SetLocalPosition(local);
    }
    _arrowSequence.Kill();
    SetPictureShown(false);
}

bool TutorialArrow::IsShown() const {
    const GameObject* arrow = _arrow.Get();
    return arrow != nullptr && arrow->ActiveSelf();
}

void TutorialArrow::SetPictureShown(bool shown) {
    if (GameObject* arrow = _arrow.Get())
        arrow->SetActive(shown);
}

}  // namespace orc::game
