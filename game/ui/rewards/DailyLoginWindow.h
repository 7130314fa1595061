#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/WindowBehaviour.h"
#include "game/ui/rewards/RewardTile.h"

namespace orc::game {

// Offers the pending daily reward with the whole calendar on tiles: the days collected checked,
// the day on offer framed in green. The player claims it; after a broken streak, either restarts at
// day 1 (collecting day 1's reward at once) or watches an advertisement to collect the pending
// day's and keep the streak. The game clock stands still while it is open; closing it without a
// choice leaves the reward pending for the next start.
class DailyLoginWindow : public WindowBehaviour<DailyLoginWindow> {
public:
    // Makes a tile per calendar day (the first time), fills them and opens the window.
    void ShowWindow(const std::string& currentRewardID, bool hasMissedReward);

    // The restart and advertisement buttons after a broken streak, the claim button otherwise.
    void SetupBottomButtons(bool hasMissedReward);
    void ClaimReward();
    void ResetAndClaimFirstReward();
    void WatchAdToClaimNextReward();

    const std::vector<Ref<RewardTile>>& RewardTiles() const { return _rewardTiles; }
    bool HasMissedReward() const { return _hasMissedReward; }

    // --- Authored parts, set before the window wakes ---------------------------------------------
    // Tiles are made from `tile` under `parent`, `columns` to a row, each row centred.
    void SetRewardTileTemplate(TemplateRef tile, GameObject* parent, Vec2 cellSize, Vec2 spacing,
                               int columns);
    void SetClaimRewardButton(ButtonWithText* button) { _claimRewardButton = button; }
    void SetWatchAdAndClaimRewardButton(ButtonWithText* button) { _watchAdAndClaimRewardButton = button; }
    void SetClaimFirstRewardButton(ButtonWithText* button) { _claimFirstRewardButton = button; }
    // Shown with the broken-streak buttons: what they mean.
    void SetMissedRewardText(GameObject* text) { _missedRewardText = text; }
    ButtonWithText* ClaimRewardButton() const { return _claimRewardButton.Get(); }
    ButtonWithText* WatchAdAndClaimRewardButton() const { return _watchAdAndClaimRewardButton.Get(); }
    ButtonWithText* ClaimFirstRewardButton() const { return _claimFirstRewardButton.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    RewardTile* TileForDay(std::size_t index);
    void PlaceTile(RewardTile& tile, std::size_t index, std::size_t count) const;

    TemplateRef _rewardTileTemplate;
    Ref<GameObject> _tilesParent;
    Vec2 _cellSize{200, 280};
    Vec2 _spacing{20, 20};
    int _columns = 4;
    std::vector<Ref<RewardTile>> _rewardTiles;
    Ref<ButtonWithText> _claimRewardButton;
    Ref<ButtonWithText> _watchAdAndClaimRewardButton;
    Ref<ButtonWithText> _claimFirstRewardButton;
    Ref<GameObject> _missedRewardText;
    bool _hasMissedReward = false;
    ScopedConnection _claimClicked;
    ScopedConnection _watchAdClicked;
    ScopedConnection _claimFirstClicked;
};

}  // namespace orc::game
