#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/Enums.h"

namespace orc {
class World;
}  // namespace orc

namespace orc::game {
class GlobalControl;
class InventoryWindow;
}  // namespace orc::game

namespace orc::app {

// The bot's use of the inventory window, through the same taps a person makes: for every unlocked
// unit type it puts on, slot by slot, the owned item of the type's class that adds the most Health
// and Strength, when nobody else wears it and it beats what the slot holds. It opens the window
// from the bottom bar when something better is owned, steps through the types with "next", selects
// the item's row (turning the list with the wheel to reach it) and presses Equip. A collections
// album someone left open is closed.
class AutoplayItems {
public:
    // One item put on.
    struct Equipped {
        game::Enums::UnitNames unit = game::Enums::UnitNames::Swordsman;
        game::Enums::ItemSlots slot = game::Enums::ItemSlots::Weapon;
        std::string itemName;
        int level = 0;
    };

    // Handles an open item window: with `play` it equips there, otherwise it only closes it. True
    // when it used the bot's turn; `waiting` is set while one is open, also when it cannot be
    // tapped yet.
    bool HandleOpenWindows(World& world, bool play, bool& waiting);
    // Opens the inventory when an unlocked type could wear something better. True when it tapped.
    bool OpenWhenUseful(World& world, game::GlobalControl& hub);

    int ItemsEquipped() const { return itemsEquipped_; }
    // The items put on since the last call, in order.
    std::vector<Equipped> TakeEquipped();

private:
    bool HandleInventoryWindow(World& world, game::InventoryWindow& window);
    // What the inventory holds, so that a visit that found nothing to do is not repeated until it
    // changes: the number of items, their levels and the unlocked types.
    std::tuple<std::size_t, long long, std::size_t> InventoryState() const;

    int itemsEquipped_ = 0;
    std::vector<Equipped> equipped_;
    std::optional<std::tuple<std::size_t, long long, std::size_t>> nothingToDoAt_;
};

}  // namespace orc::app
