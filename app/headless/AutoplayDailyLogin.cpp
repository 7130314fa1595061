/*
 * Answers the daily login window with at most one tap per call, and returns the claim only when
 * that tap went through.
 */
#include "app/headless/AutoplayDailyLogin.h"

#include "app/headless/AutoplayTaps.h"
#include "game/buildings/KingdomHub.h"
#include "game/rewards/DailyRewardsDatabase.h"
#include "game/ui/rewards/DailyLoginWindow.h"

namespace orc::app {

std::optional<DailyClaim> ClaimDailyReward(World& world, bool& waiting) {
    game::DailyLoginWindow* window = OpenWindow<game::DailyLoginWindow>();
    if (window == nullptr)
        return std::nullopt;
    waiting = true;
    if (!window->IsVisible())
        return std::nullopt;
    const bool restart = window->HasMissedReward();
    // The claim is put together before the tap, so it names the reward that was on offer, not what
    // the hub holds afterwards.
    DailyClaim claim;
    claim.restarted = restart;
    if (restart) {
        const game::DailyReward* first = game::DailyRewardsDatabase::GetDailyRewardByDay(1);
        // Without a day 1 entry the ID stays empty, and the tap still goes ahead.
        claim.rewardID = first == nullptr ? std::string() : first->rewardID;
    } else if (const game::GlobalControl* hub = game::KingdomHub()) {
        claim.rewardID = hub->GetDailyLoginData().CurrentRewardID();
    }
    const game::ButtonWithText* button =
        restart ? window->ClaimFirstRewardButton() : window->ClaimRewardButton();
    if (button == nullptr || !AutoplayTaps::TapIfReady(world, button->GetButton()))
        return std::nullopt;
    return claim;
}

}  // namespace orc::app
