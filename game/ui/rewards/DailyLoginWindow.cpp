/*
 * Fills the daily login window from the rewards database and turns its three buttons into calls on
 * the object KingdomHub() returns. ShowWindow makes or reuses a tile for each reward, chooses the
 * bottom buttons, then opens the window and stops the game clock. Awake connects the buttons, so
 * they have to be set before it runs. Claiming and restarting work only while the window is open
 * and then close it; a watched advertisement ends in the same ClaimReward as the claim button.
 */
#include "game/ui/rewards/DailyLoginWindow.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/buildings/KingdomHub.h"
#include "game/rewards/DailyRewardsDatabase.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

void DailyLoginWindow::SetRewardTileTemplate(TemplateRef tile, GameObject* parent, Vec2 cellSize,
                                             Vec2 spacing, int columns) {
    _rewardTileTemplate = std::move(tile);
    _tilesParent = parent;
    _cellSize = cellSize;
    _spacing = spacing;
    // At least one column, because PlaceTile divides by this number.
    _columns = std::max(1, columns);
}

void DailyLoginWindow::Awake() {
    WindowBehaviour<DailyLoginWindow>::Awake();
    // A window that is not the instance stops here, so its buttons stay unconnected.
    if (!IsTheInstance())
        return;
    if (ButtonWithText* claim = _claimRewardButton.Get())
        _claimClicked = claim->OnClickAction.Connect([this] { ClaimReward(); });
    if (ButtonWithText* watch = _watchAdAndClaimRewardButton.Get())
        _watchAdClicked = watch->OnClickAction.Connect([this] { WatchAdToClaimNextReward(); });
    if (ButtonWithText* first = _claimFirstRewardButton.Get())
        _claimFirstClicked = first->OnClickAction.Connect([this] { ResetAndClaimFirstReward(); });
}

void DailyLoginWindow::Update() {
    // The advertisement button shows whether there is an advertisement to watch right now.
    ButtonWithText* watch = _watchAdAndClaimRewardButton.Get();
    // The button is active only after a broken streak, so on other days no advertisement state is
    // asked for.
    if (!IsOpen() || watch == nullptr || !watch->gameObject().ActiveSelf())
        return;
    const AdsManager* ads = AdsManager::HasInstance() ? AdsManager::Instance() : nullptr;
    watch->RefreshButtonState(ads != nullptr && ads->IsRewardedAdLoaded());
}

// Drops tiles that have been destroyed, then makes new ones until `index` exists: with one live
// tile, index 2 makes two more. The result is null when there is no parent or the template yields
// no RewardTile, and ShowWindow then stops filling.
RewardTile* DailyLoginWindow::TileForDay(std::size_t index) {
    std::erase_if(_rewardTiles, [](const Ref<RewardTile>& made) { return !made; });
    GameObject* parent = _tilesParent.Get();
    while (_rewardTiles.size() <= index && parent != nullptr) {
        GameObject* made = world().templates().Instantiate(_rewardTileTemplate, &parent->transform());
        RewardTile* tile = made != nullptr ? made->GetComponent<RewardTile>() : nullptr;
        if (tile == nullptr)
            return nullptr;
        _rewardTiles.emplace_back(tile);
    }
    return index < _rewardTiles.size() ? _rewardTiles[index].Get() : nullptr;
}

// Needs index < count, or the unsigned subtraction for the last row would wrap. With 7 rewards, 4
// columns, tiles 222 wide and gaps of 16, index 5 lands in row 1, which holds 3 tiles and is 3 *
// 222 + 2 * 16 = 698 wide; x is -349 + 111 + 238 = 0, the middle of that row.
void DailyLoginWindow::PlaceTile(RewardTile& tile, std::size_t index, std::size_t count) const {
    const auto columns = static_cast<std::size_t>(_columns);
    const std::size_t row = index / columns;
    const std::size_t inRow = std::min(columns, count - row * columns);
    const float rowWidth =
        static_cast<float>(inRow) * _cellSize.x + static_cast<float>(inRow - 1) * _spacing.x;
    const float x =
        -rowWidth / 2 + _cellSize.x / 2 + static_cast<float>(index % columns) * (_cellSize.x + _spacing.x);
    // Rows grow downwards from the parent's top edge, hence the minus sign.
    const float y = -static_cast<float>(row) * (_cellSize.y + _spacing.y);
    RectTransform::Of(tile.gameObject()).Place({0.5f, 1}, {x, y}, _cellSize);
}

void DailyLoginWindow::ShowWindow(const std::string& currentRewardID, bool hasMissedReward) {
    _hasMissedReward = hasMissedReward;
    GlobalControl* hub = KingdomHub();
    const auto& rewards = DailyRewardsDatabase::GetDailyRewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        RewardTile* tile = TileForDay(i);
        if (tile == nullptr)
            break;
        const DailyReward& reward = rewards[i];
        // Without a hub no day counts as collected, but the calendar is still filled.
        const bool claimed = hub != nullptr && hub->GetDailyLoginData().IsRewardCollected(reward.rewardID);
        tile->InitTile(reward, claimed, reward.rewardID == currentRewardID, hasMissedReward);
        PlaceTile(*tile, i, rewards.size());
    }
    // Tiles left from a longer calendar are hidden, not destroyed; InitTile turns them on again
    // when they are needed.
    for (std::size_t i = rewards.size(); i < _rewardTiles.size(); ++i) {
        if (RewardTile* extra = _rewardTiles[i].Get())
            extra->gameObject().SetActive(false);
    }
    SetupBottomButtons(hasMissedReward);
    WindowBehaviour<DailyLoginWindow>::ShowWindow();
    StopGameClockWhileOpen();
}

void DailyLoginWindow::SetupBottomButtons(bool hasMissedReward) {
    for (const Ref<ButtonWithText>& button : {_claimFirstRewardButton, _watchAdAndClaimRewardButton}) {
        if (ButtonWithText* shown = button.Get())
            shown->gameObject().SetActive(hasMissedReward);
    }
    if (GameObject* text = _missedRewardText.Get())
        text->SetActive(hasMissedReward);
    if (ButtonWithText* claim = _claimRewardButton.Get())
        claim->gameObject().SetActive(!hasMissedReward);
}

void DailyLoginWindow::ClaimReward() {
    if (!IsOpen())
        return;  // a late advertisement reward after the window was closed grants nothing twice
    if (GlobalControl* hub = KingdomHub())
        hub->ClaimReward();
    CloseWindow();
    AnalyticsEventsManager::SendButtonClickedEvent("collect_daily_reward");
}

void DailyLoginWindow::ResetAndClaimFirstReward() {
    if (!IsOpen())
        return;
    if (GlobalControl* hub = KingdomHub())
        hub->ResetDailyLoginAndCollectFirstReward();
    CloseWindow();
    AnalyticsEventsManager::SendButtonClickedEvent("collect_1st_daily_reward");
}

void DailyLoginWindow::WatchAdToClaimNextReward() {
    // The advertisement finishes later, when the window may be gone, so the callback holds a Ref
    // and checks it instead of capturing `this`.
    if (AdsManager* ads = AdsManager::HasInstance() ? AdsManager::Instance() : nullptr)
        ads->ShowRewardedAd([self = Ref<DailyLoginWindow>(this)] {
            if (DailyLoginWindow* window = self.Get())
                window->ClaimReward();
        });
    // Sent on the press itself, whether or not an advertisement could be shown.
    AnalyticsEventsManager::SendButtonClickedEvent("collect_next_daily_reward");
}

}  // namespace orc::game
