#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/Uuid.h"

namespace orc {
class World;
}  // namespace orc

namespace orc::game {
class GlobalControl;
class Inventory;
class ItemInstance;
}  // namespace orc::game

namespace orc::app {

// The bot's use of the upgrade window, through the taps a person makes: whenever it owns an upgrade
// scroll and an item worth upgrading, it opens the window from the inventory, chooses the item and a scroll
// in the selection list (and a modifier and a stone when the attempt could fail and it has them), presses the
// upgrade and goes on while scrolls last. It never risks a worn item without a stone.
class AutoplayItemUpgrades {
public:
    // One attempt, as the runner reports it.
    struct Attempt {
        double gameSeconds = 0.0;
        std::string itemName;
        int levelBefore = 0;
        bool upgraded = false;
        bool itemKept = true;  // false: a failure without a stone took it
    };

    // Handles an open upgrade window or selection list: with `play` it upgrades there, otherwise it
    // only closes them. An open inventory window gets its upgrade button pressed when there is an
    // upgrade to make. True when it used the bot's turn; `waiting` is set while one is open.
    bool HandleOpenWindows(World& world, bool play, bool& waiting);
    // Opens the inventory (on the way to the upgrade window) when there is something to upgrade
    // with a scroll. True when it tapped.
    bool OpenWhenUseful(World& world, game::GlobalControl& hub);

    // The attempts made since the last call.
    std::vector<Attempt> TakeAttempts();

    // The item the bot would upgrade next, or null: the one with the best chance (worn ones first
    // among equals), leaving out worn items that a failure would destroy.
    static const game::ItemInstance* ChooseItem(const game::Inventory& inventory);

private:
    // A scroll and an item worth it are there, and the bot is not resting from the window.
    bool WantsToUpgrade(World& world, const game::GlobalControl& hub) const;
    bool HandleUpgradeWindow(World& world, game::Inventory& inventory);
    bool HandleSelectionList(World& world);
    bool CloseUpgradeWindow(World& world);

    // What the open window is being filled for.
    struct Plan {
        std::optional<game::Uuid> item;
        bool modifierTried = false;
        bool stoneTried = false;
        int choices = 0;
    };
    Plan plan_;
    std::vector<Attempt> attempts_;
    // The game clock before which the window is not opened again after it was closed unused.
    double restUntil_ = 0.0;
    // The inventory window was opened on the way to the upgrade window.
    bool openedInventory_ = false;
};

}  // namespace orc::app
