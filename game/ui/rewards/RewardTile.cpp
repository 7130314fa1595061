/*
 * Fills one tile from a day's reward and its state, setting each part it has both ways, so that
 * the same tile can be filled again with another day.
 */
#include "game/ui/rewards/RewardTile.h"

#include "engine/core/GameObject.h"
#include "game/rewards/DailyReward.h"

namespace orc::game {

void RewardTile::InitTile(const DailyReward& dailyReward, bool isClaimed, bool isCurrentReward,
                          bool hasMissedReward) {
    if (Text* day = _dayText.Get())
        day->SetText(dailyReward.rewardID);
    if (Text* desc = _descText.Get())
        desc->SetText(dailyReward.GetRewardDescText());
    if (Image* icon = _icon.Get())
        icon->SetSprite(dailyReward.GetRewardIcon());
    if (GameObject* mark = _checkMark.Get())
        mark->SetActive(isClaimed);
    if (GameObject* cross = _cross.Get())
        cross->SetActive(isCurrentReward && hasMissedReward);
    if (Image* frame = _frame.Get())
        frame->SetColor(isCurrentReward ? kCurrentRewardFrameColor : kFrameColor);
    // DailyLoginWindow switches off tiles it has no reward for, so a reused one must be turned on
    // again.
    gameObject().SetActive(true);
}

}  // namespace orc::game
