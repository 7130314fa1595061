/*
 * Moves the login streak on and decides which reward a start offers. OnPlayerLogged first brings
 * the stored state in line with the calendar and the clock, then measures the hours since the
 * streak last advanced, and either repeats the pending reward or moves to the next day and offers
 * that one. The changes stay in memory until SaveDailyLoginData writes them.
 */
#include "game/rewards/DailyLoginData.h"

#include "engine/base/Log.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/rewards/DailyRewardsDatabase.h"

namespace orc::game {

DailyLoginData::DailyLoginData() : _lastLoginDate(DateTime::Now()) {}

DailyLoginData::DailyLoginData(const DailyLoginDataJSON& saved)
    : _lastLoginDate(saved.lastLoginDate),
      _currentLoginDay(saved.currentLoginDay),
      _currentRewardID(saved.currentRewardID) {}

void DailyLoginData::OnPlayerLogged(const DateTime& now, const RewardCallback& onRewardReceived) {
    // The minimum date stands for no date at all; measured from it the wait would be long over, so
    // counting starts now and nothing is offered this time.
    if (_lastLoginDate.IsMinValue()) {
        _lastLoginDate = now;
        return;
    }
    if (HasRewardToCollect() && DailyRewardsDatabase::GetRewardDay(_currentRewardID) == 0) {
        // Offering it would show a reward nobody can grant; the streak goes on from its day.
        Log::Warning("The pending daily reward \"" + _currentRewardID +
                     "\" is not in the calendar any more; it is dropped");
        _currentRewardID.clear();
    }
    // Leaves before the date is touched, so the hours keep adding up while the calendar is empty.
    if (DailyRewardsDatabase::GetRewardsCount() == 0)
        return;  // no calendar, nothing to offer
    // Otherwise the hours would be negative and the next reward would wait until the clock had
    // caught up; now the wait is 24 hours from this start.
    if (_lastLoginDate > now) {
        Log::Info("The last daily login " + _lastLoginDate.ToIsoString() +
                  " lies ahead of the clock; it counts as now");
        _lastLoginDate = now;
    }
    const double hours = (now - _lastLoginDate).TotalHours();
    // The date is not moved here, so starting the game often does not push the next reward back.
    if (hours < HOURS_TO_NEXT_DAILY_REWARD) {
        if (HasRewardToCollect() && onRewardReceived)
            onRewardReceived(_currentRewardID, false);
        return;
    }
    // The day moves on only when nothing is pending, and before the reward, which is looked up by
    // that day.
    if (!HasRewardToCollect()) {
        SetCurrentLoginDay();
        SetCurrentDailyReward();
    }
    // In a calendar of seven days, a start 50 hours after day 3 was claimed has already moved to
    // day 4 here and passes true; after 30 hours it passes false. The streak itself is not reset
    // here, that takes ResetDailyLogin.
    if (onRewardReceived)
        onRewardReceived(_currentRewardID, hours >= HOURS_TO_MISSED_DAILY_REWARD && _currentLoginDay > 1);
    _lastLoginDate = now;
}

void DailyLoginData::SetCurrentDailyReward() {
    const DailyReward* reward = DailyRewardsDatabase::GetDailyRewardByDay(_currentLoginDay);
    _currentRewardID = reward == nullptr ? std::string() : reward->rewardID;
}

// With seven days, day 0 leads to 1, day 3 to 4, and day 7 or 9 back to 1.
void DailyLoginData::SetCurrentLoginDay() {
    // A day beyond a calendar that was shortened since is past its end as well.
    _currentLoginDay = _currentLoginDay >= DailyRewardsDatabase::GetRewardsCount() ? 1 : _currentLoginDay + 1;
}

void DailyLoginData::ResetDailyLogin() {
    _currentLoginDay = 1;
    SetCurrentDailyReward();
}

// On day 4 with its reward pending, days 1 to 3 count as collected; day 4 joins them once
// CollectReward clears the pending identifier.
bool DailyLoginData::IsRewardCollected(std::string_view rewardID) const {
    return _currentLoginDay > 0 && _currentLoginDay >= DailyRewardsDatabase::GetRewardDay(rewardID) &&
           rewardID != _currentRewardID;
}

void DailyLoginData::SaveDailyLoginData() const {
    PlayerPrefsWrapper::SetString(SaveKey::DAILY_LOGIN_KEY, ToJSON().ToJson());
}

}  // namespace orc::game
