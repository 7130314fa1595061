#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/ui/WindowBehaviour.h"

namespace orc::game {

// Greets the player on the first start (and whenever the top bar asks) and links to the game's
// community page. The game clock stands still while it is open.
class PanelBetaWindow : public WindowBehaviour<PanelBetaWindow> {
public:
    void ShowWindow() override;
    void GoToReddit();

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetGoRedditButton(Button* button) { _goRedditButtton = button; }
    void SetContinueButton(Button* button) { _continueButton = button; }
    Button* GoRedditButton() const { return _goRedditButtton.Get(); }
    Button* ContinueButton() const { return _continueButton.Get(); }

protected:
    void Start() override;

private:
    Ref<Button> _goRedditButtton;
    Ref<Button> _continueButton;
};

}  // namespace orc::game
