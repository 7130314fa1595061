#pragma once

#include <functional>
#include <string>
#include <utility>

namespace orc::game {

// One popup to show: its texts (any may be empty) and what its buttons do.
struct Message {
    std::string MessageID;
    std::string MessageTitle;
    std::string MessageBody;
    std::string ConfirmButtonText;
    std::string DeclineButtonText;
    std::function<void()> OnPopupConfirmAction;
    std::function<void()> OnPopupDeclineAction;
    // The picture of a popup that shows one (a sprite name; empty for none). It travels with the
    // message so a message that waits in the queue gets its own picture when its turn comes.
    std::string MessageImage;

    // Both the earlier confirm action and this one run, in that order.
    void AddConfirmationAction(std::function<void()> action) {
        if (!action)
            return;
        if (!OnPopupConfirmAction) {
            OnPopupConfirmAction = std::move(action);
            return;
        }
        OnPopupConfirmAction = [first = std::move(OnPopupConfirmAction), second = std::move(action)] {
            first();
            second();
        };
    }
};

}  // namespace orc::game
