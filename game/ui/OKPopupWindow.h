#pragma once

#include "game/ui/PopupWindow.h"

namespace orc::game {

// An acknowledgement: however it is closed, the player has seen it, so closing confirms.
class OKPopupWindow : public PopupWindow<OKPopupWindow> {
public:
    void ForceCloseWindow() override { ConfirmAndCloseWindow(); }
};

}  // namespace orc::game
