#pragma once

#include <string>

#include "game/core/Enums.h"

namespace orc::game {

struct ItemSchema;
struct UnitCard;

// One authored day of the login calendar. The item and card point into the catalogue, which
// outlives every reward record.
struct DailyReward {
    std::string rewardID;
    Enums::DailyRewardType rewardType = Enums::DailyRewardType::Gold;
    std::string icon;
    int rewardAmount = 0;
    const ItemSchema* itemSchema = nullptr;
    const UnitCard* unitCard = nullptr;

    // The item's or the card's picture for those kinds, the authored icon for the others.
    std::string GetRewardIcon() const;
    // What the day's tile says it gives: "150", "100 XP", an item's name, a unit type's name.
    std::string GetRewardDescText() const;
    bool IsCurrencyOrUnitExpReward() const;
    bool IsItemReward() const { return rewardType == Enums::DailyRewardType::Item; }
    bool IsUnitCardReward() const { return rewardType == Enums::DailyRewardType::UnitCard; }
};

}  // namespace orc::game
