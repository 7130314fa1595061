#include "game/rewards/DailyRewardsDatabase.h"

#include "game/core/GameResourcesDatabase.h"

namespace orc::game {

// A calendar has a handful of days: a search is as quick as a map and cannot go stale when a test
// installs another catalogue.

const std::vector<DailyReward>& DailyRewardsDatabase::GetDailyRewards() {
    return GameResourcesDatabase::GetDailyRewards();
}

int DailyRewardsDatabase::GetRewardsCount() {
    return static_cast<int>(GetDailyRewards().size());
}

const DailyReward* DailyRewardsDatabase::GetDailyRewardByDay(int day) {
    const auto& rewards = GetDailyRewards();
    if (day < 1 || day > static_cast<int>(rewards.size()))
        return nullptr;
    return &rewards[static_cast<std::size_t>(day - 1)];
}

const DailyReward* DailyRewardsDatabase::GetDailyRewardByID(std::string_view id) {
    const int day = GetRewardDay(id);
    return day == 0 ? nullptr : GetDailyRewardByDay(day);
}

int DailyRewardsDatabase::GetRewardDay(std::string_view id) {
    const auto& rewards = GetDailyRewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        if (rewards[i].rewardID == id)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace orc::game
