#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Signal.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonWithCanvasGroup.h"
#include "game/ui/ConditionList.h"

namespace orc::game {

// A button with an optional label, whose press runs a multicast action and then a multicast
// condition (popups close through the condition and report whether they did).
class ButtonWithText : public ButtonWithCanvasGroup {
public:
    Signal<> OnClickAction;
    ConditionList OnClickActionWithValidation;

    // The press: the actions, then the conditions, whose last answer is returned (none without
    // conditions).
    virtual std::optional<bool> OnClick();

    void SetText(Text* label) { _text = label; }
    Text* Label() const { return _text.Get(); }

    void SetButtonText(std::string text);
    bool CompareTexts(std::string_view text) const;
    void SetButtonTextVisibilityState(bool visible);
    void ChangeInteractableState(bool interactable);
    bool IsInteractable() const;

protected:
    void Awake() override;

private:
    Ref<Text> _text;
};

}  // namespace orc::game
