#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "game/core/Enums.h"
#include "game/core/Uuid.h"

namespace orc::game {

class Inventory;
class ItemInstance;
struct ItemSchema;

// Everything the inventory's saved text is made of, so a save can tell whether the text must be
// built again (see RecordTextCache). Items are open to change from outside the inventory (an
// upgrade raises an item's level in place), which is why the inventory compares what it holds
// instead of counting its own changes.
struct InventoryTextSource {
    // One item entry: the schema's name, the level and the identifier are written.
    struct Item {
        const ItemSchema* schema = nullptr;
        int level = 0;
        Uuid id;

        static Item Of(const ItemInstance& item);
        bool operator==(const Item&) const = default;
    };
    struct Slot {
        Enums::ItemSlots slot{};
        bool worn = false;
        Item item;  // when worn

        bool operator==(const Slot&) const = default;
    };

    std::vector<Item> items;
    std::vector<std::pair<Enums::UnitNames, std::vector<Slot>>> equipment;
    // Entries held back from the save are never changed once read; the inventory only drops the
    // slot entries a unit re-equips, so their numbers tell every change.
    std::size_t heldBackItems = 0;
    std::size_t heldBackSlots = 0;

    static InventoryTextSource Of(const Inventory& inventory);
    bool operator==(const InventoryTextSource&) const = default;
};

}  // namespace orc::game
