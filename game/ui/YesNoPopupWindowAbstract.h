/*
 * Adds a decline path to a popup by extending its hooks for wiring buttons, taking actions and
 * texts from a Message, and clearing actions. Each override runs the base version first, then does
 * the same for the decline side. The decline action is stored when a message is registered and
 * leaves the field on the first press or when the actions are cleared.
 */
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/Message.h"
#include "game/ui/PopupWindow.h"

namespace orc::game {

// A popup with a second, declining button. Closing it any other way (close button, a tap
// around it) runs neither action.
template <typename T>
class YesNoPopupWindowAbstract : public PopupWindow<T> {
public:
    using PopupWindow<T>::CloseWindow;

    virtual void DeclineAndCloseWindow() {
        // Emptying the field before the call means a second press, or a call back into this method
        // from the action itself, finds nothing to run and goes straight to closing.
        auto action = std::exchange(_onPopupDeclineAction, nullptr);
        if (action)
            action();
        this->CloseWindow();
    }

    void SetDeclineButton(ButtonWithText* button) { _declineButton = button; }
    ButtonWithText* DeclineButton() const { return _declineButton.Get(); }

protected:
    void RegisterButtons() override {
        PopupWindow<T>::RegisterButtons();
        if (ButtonWithText* decline = _declineButton.Get())
            _declineClicked = decline->OnClickAction.Connect([this] { DeclineAndCloseWindow(); });
    }
    void RegisterActions(const Message& message) override {
        PopupWindow<T>::RegisterActions(message);
        _onPopupDeclineAction = message.OnPopupDeclineAction;
    }
    void SetButtonsText(const Message& message) override {
        PopupWindow<T>::SetButtonsText(message);
        if (ButtonWithText* decline = _declineButton.Get())
            decline->SetButtonText(message.DeclineButtonText);
    }
    void ClearActions() override {
        PopupWindow<T>::ClearActions();
        _onPopupDeclineAction = nullptr;
    }

    std::function<void()> _onPopupDeclineAction;

private:
    Ref<ButtonWithText> _declineButton;
    // The connected lambda captures this, so the connection is held as a member and ends with the
    // window.
    ScopedConnection _declineClicked;
};

}  // namespace orc::game
