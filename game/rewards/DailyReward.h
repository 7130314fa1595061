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
};

}  // namespace orc::game
