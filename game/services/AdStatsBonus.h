#pragma once

#include "game/core/DateTime.h"
#include "game/services/AdStatsBonusData.h"

namespace orc::game {

// The temporary Health and Strength boost of the units produced while it lasts, earned by watching
// rewarded advertisements from the bonus button. Each watch adds a stack (at most two, +50% each)
// and restarts the two-minute countdown. It is kept as an end date, so it runs on while the game
// is closed; only the button's per-frame update notices that it ran out.
class AdStatsBonus {
public:
    AdStatsBonus() = default;
    AdStatsBonus(int bonusStack, DateTime bonusFinishDate);
    explicit AdStatsBonus(const AdStatsBonusData& data);

    int BonusStack() const { return _bonusStack; }
    const DateTime& BonusFinishDate() const { return _bonusFinishDate; }
    // Seconds left, as of the last UpdateBonusTime.
    float BonusTime() const { return _bonusTime; }

    // One stack more (up to the most) and a fresh countdown; announces AdBonusChanged.
    void SetNewAdStatsBonus();
    bool HasAnyBonus() const { return _bonusStack > 0; }
    // Refreshes BonusTime from the end date and resets the bonus once that has passed.
    void UpdateBonusTime();
    // No stack, no end date; announces AdBonusChanged.
    void ResetAdStatsBonus();
    // 0, 0.5 or 1: what a new unit's Health and Strength are raised by (times 1 + this).
    float GetAdStatsBonusValue() const;

    AdStatsBonusData ToData() const { return {_bonusStack, _bonusFinishDate}; }
    // Writes the record under "AdBonus".
    void SaveAdStatsBonus() const;

private:
    int _bonusStack = 0;
    DateTime _bonusFinishDate;
    float _bonusTime = 0.0f;
};

}  // namespace orc::game
