#pragma once

#include <optional>
#include <string>

#include "game/ui/Message.h"

namespace orc::game {

// What a shop chest holds: one unit card or one item, even odds. The reward is in the unit cards or
// the inventory as soon as it is drawn; the popup only shows it, so closing the game while the popup
// is up loses nothing.
struct ShopChestReward {
    // Whether there is anything to give: a unit card collection with cards, or items in the game.
    static bool CanGrant();
    // Draws the reward, credits it and returns the image popup's message that shows it (its picture
    // travels in the message). Absent when there was nothing to give.
    static std::optional<Message> Grant();
};

}  // namespace orc::game
