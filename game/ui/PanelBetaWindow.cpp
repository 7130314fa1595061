/*
 * Wires the window's two buttons when it starts: one reports the click and opens the community
 * link, the other closes the window.
 */
#include "game/ui/PanelBetaWindow.h"

#include "engine/platform/PlatformServices.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

void PanelBetaWindow::Start() {
    WindowBehaviour<PanelBetaWindow>::Start();
    if (Button* community = _goRedditButtton.Get())
        ButtonExtensions::RegisterButton(*community, [this] { GoToReddit(); });
    if (Button* next = _continueButton.Get())
        ButtonExtensions::RegisterButton(*next, [this] { CloseWindow(); });
}

void PanelBetaWindow::ShowWindow() {
    WindowBehaviour<PanelBetaWindow>::ShowWindow();
    StopGameClockWhileOpen();
}

void PanelBetaWindow::GoToReddit() {
    // Following the link leaves the window open and the clock stopped; closing is left to the
    // continue button.
    AnalyticsEventsManager::SendButtonClickedEvent("vist_reddit");
    Platform::Links().Open(GameResourcesDatabase::GetCommunityPageLink());
}

}  // namespace orc::game
