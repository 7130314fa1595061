/*
 * Keeps the stack, the end date and the seconds left of a temporary bonus in step. Gaining a stack
 * and resetting both set all three fields before firing AdBonusChanged, so listeners read the
 * finished state.
 */
#include "game/services/AdStatsBonus.h"

#include <algorithm>

#include "game/core/Constants.h"
#include "game/core/EventStream.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"

namespace orc::game {

// The seconds left stay 0 after construction, even for a running bonus, until UpdateBonusTime
// derives them from the end date.
AdStatsBonus::AdStatsBonus(int bonusStack, DateTime bonusFinishDate)
    : _bonusStack(bonusStack), _bonusFinishDate(bonusFinishDate) {}

AdStatsBonus::AdStatsBonus(const AdStatsBonusData& data)
    : AdStatsBonus(data.bonusStack, data.bonusFinishDate) {}

void AdStatsBonus::SetNewAdStatsBonus() {
    _bonusStack = std::min(Constants::MAX_AD_STATS_BONUS_STACK, _bonusStack + 1);
    // The time left of an earlier stack is replaced, not added to.
    _bonusFinishDate = DateTime::Now().AddSeconds(Constants::AD_STATS_BONUS_DURATION_IN_SEC);
    _bonusTime = Constants::AD_STATS_BONUS_DURATION_IN_SEC;
    EventStream::FireEvent(Enums::EventTypes::AdBonusChanged);
}

void AdStatsBonus::UpdateBonusTime() {
    // The earliest date marks no bonus. Without this return the difference would be far below
    // zero, and each call would reset and announce again.
    if (_bonusFinishDate.IsMinValue())
        return;
    _bonusTime = static_cast<float>((_bonusFinishDate - DateTime::Now()).TotalSeconds());
    if (_bonusTime <= 0.0f)
        ResetAdStatsBonus();
}

void AdStatsBonus::ResetAdStatsBonus() {
    _bonusStack = 0;
    _bonusFinishDate = DateTime::MinValue();
    _bonusTime = 0.0f;
    EventStream::FireEvent(Enums::EventTypes::AdBonusChanged);
}

float AdStatsBonus::GetAdStatsBonusValue() const {
    return static_cast<float>(_bonusStack) * Constants::BASE_STATS_BONUS_VALUE;
}

void AdStatsBonus::SaveAdStatsBonus() const {
    PlayerPrefsWrapper::SetString(SaveKey::AD_BONUS, ToData().ToJson());
}

}  // namespace orc::game
