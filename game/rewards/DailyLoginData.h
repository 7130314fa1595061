#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/core/DateTime.h"
#include "game/rewards/DailyLoginDataJSON.h"

namespace orc::game {

// The login streak: the day reached, the reward waiting to be claimed (at most one) and when the
// streak last advanced. Owned by the hub; saved under "DailyLogin" by the periodic save.
//
// Day rule, at every start: 24 hours after the streak last advanced the next day's reward becomes
// pending (after the last calendar day, day 1's); a pending reward is offered at every start until
// it is claimed. 48 hours or more after the last advance past day 1 the streak is broken: the offer
// carries the missed flag. Hours are measured between instants, so a change of time zone or of
// daylight-saving time neither gains nor loses one; a clock set back earns nothing, and a last
// advance that lies ahead of the clock (set forward and back again) counts as now.
class DailyLoginData {
public:
    static constexpr int HOURS_TO_NEXT_DAILY_REWARD = 24;
    static constexpr int HOURS_TO_MISSED_DAILY_REWARD = 2 * HOURS_TO_NEXT_DAILY_REWARD;

    // (rewardID, hasMissedReward): a reward to offer.
    using RewardCallback = std::function<void(const std::string& rewardID, bool hasMissedReward)>;

    // A new streak: counted from now, day 0, nothing pending.
    DailyLoginData();
    explicit DailyLoginData(const DailyLoginDataJSON& saved);

    const DateTime& LastLoginDate() const { return _lastLoginDate; }
    int CurrentLoginDay() const { return _currentLoginDay; }
    const std::string& CurrentRewardID() const { return _currentRewardID; }

    // The day rule at `now`; `onRewardReceived` (may be empty) hears of the reward to offer.
    void OnPlayerLogged(const DateTime& now, const RewardCallback& onRewardReceived);
    // The pending reward is the current day's.
    void SetCurrentDailyReward();
    // The next day: day 1 after the last calendar day.
    void SetCurrentLoginDay();
    // Day 1 and its reward pending.
    void ResetDailyLogin();
    // The pending reward was granted: nothing waits any more.
    void CollectReward() { _currentRewardID.clear(); }
    bool HasRewardToCollect() const { return !_currentRewardID.empty(); }
    // A day up to the current one whose reward is not the one pending.
    bool IsRewardCollected(std::string_view rewardID) const;

    DailyLoginDataJSON ToJSON() const { return {_lastLoginDate, _currentLoginDay, _currentRewardID}; }
    // Writes the record under "DailyLogin".
    void SaveDailyLoginData() const;

private:
    DateTime _lastLoginDate;
    int _currentLoginDay = 0;
    std::string _currentRewardID;
};

}  // namespace orc::game
