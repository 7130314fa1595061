/*
 * Turns a yes/no state into the look and the responsiveness of a button through its canvas group,
 * finding parts that were not set on the same object, both in Awake and on later use.
 */
#include "game/ui/ButtonWithCanvasGroup.h"

#include "engine/core/GameObject.h"
#include "game/core/Constants.h"

namespace orc::game {

void ButtonWithCanvasGroup::Awake() {
    if (!_button)
        _button = GetComponent<orc::Button>();
    if (!_canvasGroup)
        _canvasGroup = GetComponent<CanvasGroup>();
}

orc::Button* ButtonWithCanvasGroup::GetButton() const {
    if (orc::Button* button = _button.Get())
        return button;
    return GetComponent<orc::Button>();
}

CanvasGroup& ButtonWithCanvasGroup::Group() {
    if (CanvasGroup* group = _canvasGroup.Get())
        return *group;
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (group == nullptr)
        group = gameObject().AddComponent<CanvasGroup>();
    _canvasGroup = group;
    return *group;
}

void ButtonWithCanvasGroup::RefreshButtonState(bool state) {
    // A false state stops at the && and runs no condition. With a true state an empty list gives
    // no answer, which value_or turns into enabled.
    const bool active = state && _buttonShouldBeActive.Invoke().value_or(true);
    CanvasGroup& group = Group();
    group.SetInteractable(active);
    group.SetAlpha(active ? Constants::ENABLED_GROUP_ALPHA : Constants::DISABLED_GROUP_ALPHA);
}

}  // namespace orc::game
