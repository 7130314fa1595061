/*
 * Answers the windows that hold up play in two ways: CloseShellWindows taps their buttons for the
 * bot, while DismissClockStoppingWindows calls the windows' own methods, with no tap and no wait
 * for a fade-in.
 */
#include "app/headless/AutoplayShellWindows.h"

#include "app/headless/AutoplayTaps.h"
#include "engine/ui/Button.h"
#include "game/ui/OfflineRevenueWindow.h"
#include "game/ui/PanelBetaWindow.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/rewards/DailyLoginWindow.h"

namespace orc::app {

namespace {

template <typename Window>
bool Handle(World& world, bool& waiting, Button* (Window::*button)() const) {
    Window* window = OpenWindow<Window>();
    if (window == nullptr)
        return false;
    // Raised but never cleared here, so the caller has to reset it before each round. A false
    // result with this flag set means that a window is open but took no tap.
    waiting = true;
    return window->IsVisible() && AutoplayTaps::TapIfReady(world, (window->*button)());
}

template <typename Window>
void Dismiss() {
    if (Window* window = OpenWindow<Window>())
        window->CloseWindow();
}

}  // namespace

void DismissClockStoppingWindows() {
    Dismiss<game::PanelBetaWindow>();
    Dismiss<game::RateUsWindow>();
    // What the kingdom earned while the game was closed is collected, not thrown away.
    if (auto* revenue = OpenWindow<game::OfflineRevenueWindow>())
        revenue->CollectRewards();
    // Closed unclaimed: the reward waits for the next start.
    Dismiss<game::DailyLoginWindow>();
}

bool CloseShellWindows(World& world, bool& waiting) {
    // The chain stops at the first tap, so one call presses at most one button.
    return Handle<game::PanelBetaWindow>(world, waiting, &game::PanelBetaWindow::ContinueButton) ||
           Handle<game::RateUsWindow>(world, waiting, &game::RateUsWindow::LaterButton) ||
           Handle<game::SettingsWindow>(world, waiting, &game::SettingsWindow::CloseButton);
}

}  // namespace orc::app
