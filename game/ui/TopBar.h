/*
 * Declares a component that holds three optional buttons and connects their presses once, in
 * Start.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace orc::game {

// The strip above the kingdom view: settings, beta panel and shop.
class TopBar : public Component {
public:
    // The setters only store the button. Call them before Start, which is where the handlers are
    // registered; a button swapped in later gets none.
    void SetSettingsButton(Button* button) { _settingsButton = button; }
    void SetShowBetaPanelButton(Button* button) { _showBetaPanelButton = button; }
    void SetShowShopButton(Button* button) { _showShopButton = button; }
    Button* SettingsButton() const { return _settingsButton.Get(); }
    Button* ShowBetaPanelButton() const { return _showBetaPanelButton.Get(); }
    Button* ShowShopButton() const { return _showShopButton.Get(); }

protected:
    void Start() override;

private:
    void OnSettingsPressed();
    void OnShowBetaPanelPressed();
    void OnShowShopPressed();

    Ref<Button> _settingsButton;
    Ref<Button> _showBetaPanelButton;
    Ref<Button> _showShopButton;
};

}  // namespace orc::game
