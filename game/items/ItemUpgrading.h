#pragma once

#include "game/core/Uuid.h"

namespace orc::game {

class Inventory;
class ItemInstance;

// One upgrade attempt on an owned item, apart from the window that offers it. An attempt needs the
// item and an upgrade scroll; an upgrade modifier raises the chance, an upgrade stone keeps the
// item when the attempt fails. Every material put in is spent whatever the outcome.
struct ItemUpgrading {
    enum class Result {
        Refused,   // nothing changed: no upgradeable owned item, or no owned scroll
        Upgraded,  // the item went up one level
        Failed,    // the level stayed; without a stone the item is gone
    };

    // The materials of one attempt; only the scroll is required.
    struct Materials {
        const ItemInstance* scroll = nullptr;
        const ItemInstance* modifier = nullptr;
        const ItemInstance* stone = nullptr;
    };

    // An item that may be offered for an upgrade: equippable and below the top level, so that
    // every attempt starts from a level the chance table covers.
    static bool CanBeUpgraded(const ItemInstance& item);
    // The chance of an attempt from the item's level, with or without a modifier; 0 for an item
    // that cannot be upgraded.
    static float ChanceOfSuccess(const ItemInstance& item, bool withModifier);

    // The attempt: the scroll, then the modifier, then the stone leave the inventory; the item rolls
    // its level's chance (plus the modifier's extra chance); a failure without a stone removes the
    // item from the inventory and from the unit type that wore it. `item` is gone after a Failed
    // result without a stone.
    static Result Attempt(Inventory& inventory, ItemInstance& item, const Materials& materials);

    // The owned item with this identifier, or null.
    static ItemInstance* FindOwned(const Inventory& inventory, const Uuid& id);
};

}  // namespace orc::game
