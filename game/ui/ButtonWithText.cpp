/*
 * Runs a press in two stages, signal first and conditions second, and wraps the optional label and
 * button so that callers need no null checks of their own.
 */
#include "game/ui/ButtonWithText.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/core/ButtonExtensions.h"

namespace orc::game {

void ButtonWithText::Awake() {
    ButtonWithCanvasGroup::Awake();
    if (orc::Button* button = GetButton())
        ButtonExtensions::RegisterButton(*button, [this] { OnClick(); });
}

std::optional<bool> ButtonWithText::OnClick() {
    OnClickAction.Emit();
    // No conditions gives nullopt rather than false, so a caller can tell that nobody was asked
    // from a refusal.
    if (OnClickActionWithValidation.Empty())
        return std::nullopt;
    return OnClickActionWithValidation.Invoke();
}

void ButtonWithText::SetButtonText(std::string text) {
    if (Text* label = _text.Get())
        label->SetText(std::move(text));
}

bool ButtonWithText::CompareTexts(std::string_view text) const {
    const Text* label = _text.Get();
    // A missing label matches no text, not even an empty one.
    return label != nullptr && label->GetText() == text;
}

void ButtonWithText::SetButtonTextVisibilityState(bool visible) {
    // The label's own switch: the label may share the button's object.
    if (Text* label = _text.Get())
        label->SetEnabled(visible);
}

void ButtonWithText::ChangeInteractableState(bool interactable) {
    if (orc::Button* button = GetButton())
        button->SetInteractable(interactable);
}

bool ButtonWithText::IsInteractable() const {
    const orc::Button* button = GetButton();
    // A missing button counts as not interactable.
    return button != nullptr && button->Interactable();
}

}  // namespace orc::game
