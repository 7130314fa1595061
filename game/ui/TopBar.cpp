#include "game/ui/TopBar.h"

#include <functional>
#include <utility>

#include "game/core/ButtonExtensions.h"
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

namespace {

void Register(const Ref<Button>& button, std::function<void()> action) {
    if (Button* target = button.Get())
        ButtonExtensions::RegisterButton(*target, std::move(action));
}

}  // namespace

void TopBar::Start() {
    Register(_settingsButton, [this] { OnSettingsPressed(); });
    Register(_showBetaPanelButton, [this] { OnShowBetaPanelPressed(); });
    Register(_showShopButton, [this] { OnShowShopPressed(); });
}

void TopBar::OnSettingsPressed() {
    // SettingsWindow::Instance()->ShowWindow() opens here once the settings window exists.
    AnalyticsEventsManager::SendButtonClickedEvent("show_settings");
}

void TopBar::OnShowBetaPanelPressed() {
    // BetaPanel::Instance()->ShowWindow() opens here once the beta panel exists.
    AnalyticsEventsManager::SendButtonClickedEvent("show_beta_panel");
}

void TopBar::OnShowShopPressed() {
    // ShopWindow::Instance()->ShowWindow() opens here once the shop exists.
    AnalyticsEventsManager::SendButtonClickedEvent("show_shop");
}

}  // namespace orc::game
