#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace orc {

// Tints a control's target graphic takes in each state; multiplied into the graphic's colour.
struct ColorBlock {
    Color normal = Color::White();
    Color pressed = Color::Rgb(200, 200, 200);
    Color disabled = Color::Rgb(200, 200, 200, 0.5f);
};

enum class SelectionTransition { None, ColorTint };

// The base of the controls the player operates (buttons, sliders, scroll bars): whether they
// react, and the tint that shows it on their target graphic (by default the graphic on the
// same object).
class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Its own switch and those of the control groups above it.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    // The target graphic when it is an image (to swap or tint the control's picture).
    Image* TargetImage() const;
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    SelectionTransition Transition() const { return transition_; }
    void SetTransition(SelectionTransition transition) { transition_ = transition; }

    bool IsPressed() const { return pressed_; }
    // The state tint for the target graphic right now.
    Color StateTint() const;

    // The event system marks the control pressed while a pointer holds it down.
    void SetPressedState(bool pressed) { pressed_ = pressed; }

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    SelectionTransition transition_ = SelectionTransition::ColorTint;
    bool pressed_ = false;
};

}  // namespace orc
