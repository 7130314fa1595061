#pragma once

#include <string_view>
#include <vector>

#include "game/rewards/DailyReward.h"

namespace orc::game {

// The login calendar as authored in the catalogue (data/daily_rewards.json): element i is day
// i + 1. Without a catalogue the calendar is empty and every lookup misses.
struct DailyRewardsDatabase {
    static int GetRewardsCount();
    // Absent for a day outside 1 to GetRewardsCount().
    static const DailyReward* GetDailyRewardByDay(int day);
    // Absent when no reward has that identifier.
    static const DailyReward* GetDailyRewardByID(std::string_view id);
    // 1 + the index of the reward with that identifier; 0 when there is none.
    static int GetRewardDay(std::string_view id);
    static const std::vector<DailyReward>& GetDailyRewards();
};

}  // namespace orc::game
