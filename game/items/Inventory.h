#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Enums.h"
#include "game/items/InventoryTextSource.h"
#include "game/items/ItemInstance.h"
#include "game/persistence/RecordTextCache.h"
#include "game/persistence/SavedJson.h"

namespace orc::game {

struct ItemSchema;

// The player's owned items, in the order they were gained, and what each unit type wears in each
// of its eight slots. Equipment is per unit type: every Archer wears the Archers' gear. A worn item
// is the very instance held in Items. Owned by the hub and saved by its periodic save.
class Inventory {
public:
    using SlotMap = std::vector<std::pair<Enums::ItemSlots, ItemInstance*>>;
    // Unit types and slots in the order of the record the inventory was built from (enumeration
    // order when fresh).
    using EquipmentMap = std::vector<std::pair<Enums::UnitNames, SlotMap>>;

    // No items; every unit type with all eight slots empty.
    Inventory();
    Inventory(Inventory&&) = default;
    Inventory& operator=(Inventory&&) = default;

    const std::vector<std::unique_ptr<ItemInstance>>& Items() const { return _items; }
    const EquipmentMap& EquippedItems() const { return _equippedItems; }

    // Appends the item and returns it as held here. Fires nothing and does not save.
    ItemInstance& AddItem(ItemInstance item);
    // Removes this very instance from the items and takes off whatever is worn with its identifier.
    // Null changes nothing. The instance is gone afterwards.
    void RemoveItem(const ItemInstance* item);

    ItemInstance* GetEquippedItem(Enums::UnitNames unit, Enums::ItemSlots slot) const;
    // Puts the owned item with `item`'s identifier into its slot for `unit`, replacing what was
    // there (which stays owned); fires ItemEquipped. A functional item, or one not owned, is refused
    // with a warning.
    void EquipItem(Enums::UnitNames unit, const ItemInstance& item);
    // Empties, for `unit`, the slot of `item`'s schema; fires ItemEquipped.
    void UnequipItem(Enums::UnitNames unit, const ItemInstance& item);
    bool IsEquipped(const ItemInstance& item) const;
    bool IsEquippedBy(const ItemInstance& item, Enums::UnitNames unit) const;

    // What the unit type's worn items add to Health or Strength; 0 for every other statistic.
    int GetAllStatModificationsForUnit(Enums::UnitNames unit, Enums::UnitStatTypes stat) const;

    // The first item of each distinct name, in list order.
    std::vector<ItemInstance*> GetAllUniqueItems() const;
    std::vector<ItemInstance*> GetEquippableItems() const;
    // Equippable items whose kind is exactly `type`.
    std::vector<ItemInstance*> GetEquppableItemsOfType(Enums::EquippableItemTypes type) const;

    // The record under "Inventory":
    // {"itemsJSON":[{"itemSchemaName":..,"level":..,"itemID":".."},..],
    //  "equippedItemsJSON":{"Archer":{"Weapon":null,..,"Belt":null},..}}
    std::string ToJson() const;
    // Writes the record to the store; its text is built again only when the inventory changed
    // since the last save.
    void SaveInventory() const;

    // Per unit type its name and, per slot, the worn item and level or "empty".
    void LogAllEquippedItems() const;
    std::string DescribeEquippedItems() const;

    // Saved entries naming an item the catalogue no longer has. They are kept as they were and
    // written back with every save, so an item that returns to the catalogue comes back; until then
    // nothing else sees them. `slots` are the equipment entries that wore such an item.
    struct HeldBackEntries {
        std::vector<SavedJson> items;
        struct Slot {
            Enums::UnitNames unit;
            Enums::ItemSlots slot;
            SavedJson entry;
        };
        std::vector<Slot> slots;
    };
    const HeldBackEntries& HeldBack() const { return _heldBack; }

private:
    friend struct InventoryJSON;
    friend class InventoryRecordReader;

    SlotMap* FindSlots(Enums::UnitNames unit);
    const SlotMap* FindSlots(Enums::UnitNames unit) const;
    ItemInstance* FindOwned(const Uuid& id) const;
    void ForgetHeldBackSlot(Enums::UnitNames unit, Enums::ItemSlots slot);

    std::vector<std::unique_ptr<ItemInstance>> _items;
    EquipmentMap _equippedItems;
    HeldBackEntries _heldBack;
    // The text the last save wrote; rebuilt whenever what the inventory holds differs from what
    // it was built from. Mutable: saving does not change the inventory.
    mutable RecordTextCache<InventoryTextSource> _savedText;
};

}  // namespace orc::game
