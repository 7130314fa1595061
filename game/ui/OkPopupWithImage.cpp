/*
 * Shows a popup with the picture its message carries, or leaves both waiting when the window is
 * already open.
 */
#include "game/ui/OkPopupWithImage.h"

#include <utility>

namespace orc::game {

void OkPopupWithImage::ShowPopup(Message message, std::string sprite) {
    message.MessageImage = std::move(sprite);
    ShowPopup(std::move(message));
}

void OkPopupWithImage::ShowPopup(Message message) {
    // Read before ShowPopup, which may open the window.
    const bool shownNow = !IsOpen();
    // Copied, because the message is moved away on the next line.
    std::string sprite = message.MessageImage;
    PopupWindow<OkPopupWithImage>::ShowPopup(std::move(message));
    if (!shownNow)
        return;  // it waits in the queue with its picture
    if (Image* image = _image.Get())
        image->SetSprite(std::move(sprite));
}

}  // namespace orc::game
