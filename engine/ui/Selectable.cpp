/*
 * Derives a control's tint from its transition, its pressed flag and the interactable switches of
 * itself and its groups.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace orc {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectOn(gameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    // The fallback below is looked up on each call and not stored.
    if (Graphic* g = targetGraphic_.Get())
        return g;
    return GetComponent<Graphic>();
}

Image* Selectable::TargetImage() const {
    return dynamic_cast<Image*>(TargetGraphic());
}

Color Selectable::StateTint() const {
    if (transition_ == SelectionTransition::None)
        return Color::White();
    if (!IsInteractable())
        return colors_.disabled;
    // Tested after the disabled case, so a held control that stops being interactable shows the
    // disabled tint.
    if (pressed_)
        return colors_.pressed;
    return colors_.normal;
}

}  // namespace orc
