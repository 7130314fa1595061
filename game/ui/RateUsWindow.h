#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/ui/WindowBehaviour.h"

namespace orc::game {

// Asks the player to rate the game once enough play time has been counted (the hub counts it).
// The game clock stands still while it is open.
class RateUsWindow : public WindowBehaviour<RateUsWindow> {
public:
    void ShowWindow() override;
    // Opens the store page, remembers for good that the player rated, then closes.
    void RateGame();

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetRateButton(Button* button) { _rateButton = button; }
    void SetLaterButton(Button* button) { _laterButton = button; }
    Button* RateButton() const { return _rateButton.Get(); }
    Button* LaterButton() const { return _laterButton.Get(); }

protected:
    void Start() override;

private:
    Ref<Button> _rateButton;
    Ref<Button> _laterButton;
};

}  // namespace orc::game
