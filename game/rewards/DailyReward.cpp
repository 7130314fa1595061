/*
 * Chooses the picture and text of a reward by its kind: items and cards take them from the record
 * they point to, the other kinds from the values authored on the day, and a missing record gives
 * an empty text.
 */
#include "game/rewards/DailyReward.h"

#include "game/items/ItemSchema.h"
#include "game/progression/UnitCard.h"

namespace orc::game {

std::string DailyReward::GetRewardIcon() const {
    if (IsItemReward())
        return itemSchema == nullptr ? std::string() : itemSchema->icon;
    if (IsUnitCardReward())
        return unitCard == nullptr ? std::string() : unitCard->sprite;
    return icon;
}

std::string DailyReward::GetRewardDescText() const {
    // Without a default case a compiler that checks enum switches can point out a kind added
    // without a text.
    switch (rewardType) {
        case Enums::DailyRewardType::Gold:
        case Enums::DailyRewardType::PremiumCurrency:
            return std::to_string(rewardAmount);
        case Enums::DailyRewardType::UnitExp:
            return std::to_string(rewardAmount) + " XP";
        case Enums::DailyRewardType::Item:
            return itemSchema == nullptr ? std::string() : itemSchema->name;
        case Enums::DailyRewardType::UnitCard:
            return unitCard == nullptr ? std::string() : Enums::GetEnumName(unitCard->unitName);
    }
    return {};
}

bool DailyReward::IsCurrencyOrUnitExpReward() const {
    // The kinds that use rewardAmount; an item or card reward is a single piece.
    return rewardType == Enums::DailyRewardType::Gold ||
           rewardType == Enums::DailyRewardType::PremiumCurrency ||
           rewardType == Enums::DailyRewardType::UnitExp;
}

}  // namespace orc::game
