#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/Message.h"
#include "game/ui/WindowBehaviour.h"

namespace orc::game {

// A window that shows one Message at a time: title, body and a confirm button. Messages that
// arrive while it is open wait in a queue and are shown one after another as each one closes.
template <typename T>
class PopupWindow : public WindowBehaviour<T> {
public:
    using WindowBehaviour<T>::CloseWindow;

    virtual void ShowPopup(Message message) {
        if (this->IsOpen()) {
            _messagesQueue.push_back(std::move(message));
            return;
        }
        this->transform().SetAsLastSibling();
        RegisterActions(message);
        SetButtonsText(message);
        if (Text* title = _popupTitleText.Get())
            title->SetText(message.MessageTitle);
        if (Text* body = _popupBodyText.Get())
            body->SetText(message.MessageBody);
        this->ShowWindow();
    }

    // Runs the confirm action of the message shown, then closes. True: the popup has closed.
    virtual bool ConfirmAndCloseWindow() {
        auto action = std::exchange(_onPopupConfirmAction, nullptr);
        if (action)
            action();
        CloseWindow();
        return true;
    }

    // Closing forgets the actions of the message shown (a message's actions run at most once,
    // and only while it is on screen), then brings up the next waiting message at once.
    void CloseWindow() override {
        const bool wasOpen = this->IsOpen();
        WindowBehaviour<T>::CloseWindow();
        ClearActions();
        if (!wasOpen || _messagesQueue.empty())
            return;
        Message next = std::move(_messagesQueue.front());
        _messagesQueue.pop_front();
        ShowPopup(std::move(next));
    }

    std::size_t QueuedMessagesCount() const { return _messagesQueue.size(); }

    // --- Authored parts, set before the popup wakes ---------------------------------------------
    void SetPopupTitleText(Text* label) { _popupTitleText = label; }
    void SetPopupBodyText(Text* label) { _popupBodyText = label; }
    void SetConfirmButton(ButtonWithText* button) { _confirmButton = button; }
    Text* PopupTitleText() const { return _popupTitleText.Get(); }
    Text* PopupBodyText() const { return _popupBodyText.Get(); }
    ButtonWithText* ConfirmButton() const { return _confirmButton.Get(); }

protected:
    void Start() override {
        WindowBehaviour<T>::Start();
        RegisterButtons();
    }

    // A popup hidden from outside (its scene going, a parent hidden) closes without bringing up
    // the next message: showing it again would fight whatever hid it. Waiting messages stay queued.
    void OnDisable() override {
        WindowBehaviour<T>::CloseWindow();
        ClearActions();
    }

    virtual void RegisterButtons() {
        if (ButtonWithText* confirm = _confirmButton.Get())
            confirm->OnClickActionWithValidation.Add([this] { return ConfirmAndCloseWindow(); });
    }
    virtual void RegisterActions(const Message& message) {
        _onPopupConfirmAction = message.OnPopupConfirmAction;
    }
    virtual void SetButtonsText(const Message& message) {
        if (ButtonWithText* confirm = _confirmButton.Get())
            confirm->SetButtonText(message.ConfirmButtonText);
    }
    virtual void ClearActions() { _onPopupConfirmAction = nullptr; }

    std::function<void()> _onPopupConfirmAction;
    std::deque<Message> _messagesQueue;

private:
    Ref<Text> _popupTitleText;
    Ref<Text> _popupBodyText;
    Ref<ButtonWithText> _confirmButton;
};

}  // namespace orc::game
