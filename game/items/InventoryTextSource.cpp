/*
 * Copies out of an inventory the values its saved text depends on, so that two copies taken at
 * different times can be compared with ==. Levels and identifiers are copied rather than reached
 * through the item, so an upgrade made in place afterwards shows as a difference.
 */
#include "game/items/InventoryTextSource.h"

#include "game/items/Inventory.h"

namespace orc::game {

InventoryTextSource::Item InventoryTextSource::Item::Of(const ItemInstance& item) {
    return Item{item.itemSchema, item.lvl, item.GetItemID()};
}

InventoryTextSource InventoryTextSource::Of(const Inventory& inventory) {
    InventoryTextSource source;
    source.items.reserve(inventory.Items().size());
    for (const auto& item : inventory.Items())
        source.items.push_back(Item::Of(*item));
    source.equipment.reserve(inventory.EquippedItems().size());
    for (const auto& [unit, slots] : inventory.EquippedItems()) {
        std::vector<Slot>& into = source.equipment.emplace_back(unit, std::vector<Slot>{}).second;
        into.reserve(slots.size());
        // A slot whose item is null is still listed, with a default Item, so an emptied slot and a
        // slot with no entry compare as different.
        for (const auto& [slot, worn] : slots)
            into.push_back(worn != nullptr ? Slot{slot, true, Item::Of(*worn)} : Slot{slot, false, {}});
    }
    source.heldBackItems = inventory.HeldBack().items.size();
    source.heldBackSlots = inventory.HeldBack().slots.size();
    return source;
}

}  // namespace orc::game
