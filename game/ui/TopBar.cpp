/*
 * Connects the bar's buttons to their windows: each press looks its window up in the world, shows
 * it if there is one, and sends an analytics event either way.
 */
#include "game/ui/TopBar.h"

#include <functional>
#include <utility>

#include "game/core/ButtonExtensions.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/ui/PanelBetaWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/buildings/SceneWindow.h"
#include "game/ui/shop/ShopWindow.h"

namespace orc::game {

namespace {

// A button that was not set is skipped, so a bar may carry only some of the three.
void Register(const Ref<Button>& button, std::function<void()> action) {
    if (Button* target = button.Get())
        ButtonExtensions::RegisterButton(*target, std::move(action));
}

}  // namespace

void TopBar::Start() {
    // The handlers capture `this`, so the bar has to outlive any press of these buttons. Looking
    // the window up at press time means it need not exist yet when Start runs.
    Register(_settingsButton, [this] { OnSettingsPressed(); });
    Register(_showBetaPanelButton, [this] { OnShowBetaPanelPressed(); });
    Register(_showShopButton, [this] { OnShowShopPressed(); });
}

void TopBar::OnSettingsPressed() {
    if (SettingsWindow* settings = FindSceneWindow<SettingsWindow>(world()))
        settings->ShowWindow();
    AnalyticsEventsManager::SendButtonClickedEvent("show_settings");
}

void TopBar::OnShowBetaPanelPressed() {
    if (PanelBetaWindow* panel = FindSceneWindow<PanelBetaWindow>(world()))
        panel->ShowWindow();
    AnalyticsEventsManager::SendButtonClickedEvent("show_beta_panel");
}

void TopBar::OnShowShopPressed() {
    if (ShopWindow* shop = FindSceneWindow<ShopWindow>(world()))
        shop->ShowWindow();
    AnalyticsEventsManager::SendButtonClickedEvent("show_shop");
}

}  // namespace orc::game
