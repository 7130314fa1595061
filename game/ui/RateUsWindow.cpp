/*
 * Wires the rate and later buttons and carries out the steps that follow a press on rate.
 */
#include "game/ui/RateUsWindow.h"

#include "engine/platform/PlatformServices.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

void RateUsWindow::Start() {
    WindowBehaviour<RateUsWindow>::Start();
    if (Button* rate = _rateButton.Get())
        ButtonExtensions::RegisterButton(*rate, [this] { RateGame(); });
    // Closing this way leaves the rated flag untouched.
    if (Button* later = _laterButton.Get())
        ButtonExtensions::RegisterButton(*later, [this] { CloseWindow(); });
}

void RateUsWindow::ShowWindow() {
    WindowBehaviour<RateUsWindow>::ShowWindow();
    StopGameClockWhileOpen();
}

void RateUsWindow::RateGame() {
    Platform::Links().Open(GameResourcesDatabase::GetStorePageLink());
    // Set on the press itself: no result comes back from the store page, so a player who opens it
    // without rating counts as rated too.
    PlayerPrefsWrapper::SetInt(SaveKey::GAME_RATED_KEY, 1);
    AnalyticsEventsManager::SendGameRatedEvent();
    CloseWindow();
}

}  // namespace orc::game
