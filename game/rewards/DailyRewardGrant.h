#pragma once

namespace orc::game {

class GlobalControl;
struct DailyReward;

// Hands a daily reward to the player of `hub`. Gold and Crystals go to the wallet, experience to
// every unit type (built or not). An item (at a random level from 3 to 6) goes into the inventory
// and a card into the unit cards at once; the picture popup that follows only shows what came, so
// leaving the game with it open loses nothing.
struct DailyRewardGrant {
    static void Grant(GlobalControl& hub, const DailyReward& reward);
};

}  // namespace orc::game
