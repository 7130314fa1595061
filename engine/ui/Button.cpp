/*
 * Routes clicks and scripted presses through one check, so both obey the same conditions.
 */
#include "engine/ui/Button.h"

namespace orc {

bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return false;
    onClick_.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

}  // namespace orc
