#pragma once

#include <optional>
#include <string>

namespace orc {
class World;
}

namespace orc::app {

// What the bot did with the daily login window.
struct DailyClaim {
    std::string rewardID;
    // The streak was broken and the bot started again at day 1 (it never watches advertisements).
    bool restarted = false;
};

// The bot's answer to the daily login window: it claims the reward, or after a missed day restarts
// at day 1, pressing the button a player would. Absent when it did not tap; `waiting` is set while
// the window is open, also while it still fades in.
std::optional<DailyClaim> ClaimDailyReward(World& world, bool& waiting);

}  // namespace orc::app
