#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/ui/Message.h"
#include "game/ui/PopupWindow.h"

namespace orc::game {

// An acknowledgement with a picture (an item or card just received); closing confirms.
class OkPopupWithImage : public PopupWindow<OkPopupWithImage> {
public:
    void ForceCloseWindow() override { ConfirmAndCloseWindow(); }

    // Shows the message with this picture (a sprite name); queued with it when the popup is busy.
    void ShowPopup(Message message, std::string sprite);
    void ShowPopup(Message message) override;

    void SetImage(Image* image) { _image = image; }
    Image* PopupImage() const { return _image.Get(); }

private:
    Ref<Image> _image;
};

}  // namespace orc::game
