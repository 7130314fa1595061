/*
 * Keeps the owned items and, for each unit type and slot, a pointer to the item worn there. Those
 * pointers borrow from the owned list, so equipping looks up the owned instance by identifier, and
 * removal clears every slot that points at the instance before it is destroyed. Equipping and
 * unequipping fire ItemEquipped, while adding and removing fire nothing. Changing a slot also
 * drops any held-back saved entry for it, because the writer would otherwise put that entry back
 * into the record. Saving goes through a text cache.
 */
#include "game/items/Inventory.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"
#include "game/core/EventStream.h"
#include "game/core/NumericExtensions.h"
#include "game/items/EquippableItemSchema.h"
#include "game/items/InventoryJSON.h"
#include "game/items/ItemSchema.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"

namespace orc::game {

namespace {

Inventory::SlotMap EmptySlots() {
    Inventory::SlotMap slots;
    for (const auto slot : Enums::GetEnumValues<Enums::ItemSlots>())
        slots.emplace_back(slot, nullptr);
    return slots;
}

// Returns the address of the stored pointer, so callers can write through it and can tell a
// missing slot (null) from an empty one (pointing at null). Appending to `slots` may invalidate
// the result.
ItemInstance** FindSlot(Inventory::SlotMap& slots, Enums::ItemSlots slot) {
    for (auto& [key, item] : slots) {
        if (key == slot)
            return &item;
    }
    return nullptr;
}

std::string ItemName(const ItemInstance& item) {
    return item.itemSchema != nullptr ? "\"" + item.itemSchema->name + "\"" : "an item without a record";
}

}  // namespace

Inventory::Inventory() {
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>())
        _equippedItems.emplace_back(unit, EmptySlots());
}

Inventory::SlotMap* Inventory::FindSlots(Enums::UnitNames unit) {
    for (auto& [key, slots] : _equippedItems) {
        if (key == unit)
            return &slots;
    }
    return nullptr;
}

const Inventory::SlotMap* Inventory::FindSlots(Enums::UnitNames unit) const {
    // The cast only shares the search, which changes nothing.
    return const_cast<Inventory*>(this)->FindSlots(unit);
}

ItemInstance* Inventory::FindOwned(const Uuid& id) const {
    for (const auto& item : _items) {
        if (item->GetItemID() == id)
            return item.get();
    }
    return nullptr;
}

ItemInstance& Inventory::AddItem(ItemInstance item) {
    // Each item has its own heap allocation, so worn pointers and the returned reference survive
    // when the vector grows.
    _items.push_back(std::make_unique<ItemInstance>(std::move(item)));
    return *_items.back();
}

void Inventory::RemoveItem(const ItemInstance* item) {
    if (item == nullptr)
        return;
    const Uuid id = item->GetItemID();
    const EquippableItemSchema* equippable = item->Equippable();
    // Takes ownership out of the list so that the instance lives through both passes over the
    // slots and is destroyed only on return. Erasing it outright would leave `worn` pointers
    // dangling while their identifiers are read below.
    std::unique_ptr<ItemInstance> removed;
    // Matches by address: a copy with the same identifier removes nothing from the list, though
    // the pass by identifier below still applies to it.
    const auto owned =
        std::find_if(_items.begin(), _items.end(),
                     [item](const std::unique_ptr<ItemInstance>& held) { return held.get() == item; });
    if (owned != _items.end()) {
        removed = std::move(*owned);
        _items.erase(owned);
    }
    // Looks only in the slot the schema names and stops at the first unit type wearing the
    // identifier.
    if (equippable != nullptr) {
        for (auto& [unit, slots] : _equippedItems) {
            ItemInstance** worn = FindSlot(slots, equippable->slot);
            if (worn != nullptr && *worn != nullptr && (*worn)->GetItemID() == id) {
                *worn = nullptr;
                break;
            }
        }
    }
    // The removed instance goes now: no slot may still point at it.
    if (removed) {
        // One instance can be worn by several unit types, since EquipItem does not take it off the
        // others, and the search above stops at the first. This pass goes by address through every
        // slot.
        for (auto& [unit, slots] : _equippedItems) {
            for (auto& [slot, worn] : slots) {
                if (worn == removed.get())
                    worn = nullptr;
            }
        }
    }
}

ItemInstance* Inventory::GetEquippedItem(Enums::UnitNames unit, Enums::ItemSlots slot) const {
    const SlotMap* slots = FindSlots(unit);
    if (slots == nullptr)
        return nullptr;
    for (const auto& [key, item] : *slots) {
        if (key == slot)
            return item;
    }
    return nullptr;
}

void Inventory::EquipItem(Enums::UnitNames unit, const ItemInstance& item) {
    const EquippableItemSchema* schema = item.Equippable();
    if (schema == nullptr) {
        Log::Warning("Cannot equip " + ItemName(item) + " on " + Enums::GetEnumName(unit) +
                     ": it is not an item a unit can wear");
        return;
    }
    // `item` supplies only the schema and the identifier. The slot must store the owned instance,
    // because the caller's object may be a copy with a shorter life.
    ItemInstance* owned = FindOwned(item.GetItemID());
    if (owned == nullptr) {
        Log::Warning("Cannot equip " + ItemName(item) + " on " + Enums::GetEnumName(unit) +
                     ": the inventory does not hold it");
        return;
    }
    SlotMap* slots = FindSlots(unit);
    if (slots == nullptr)
        return;
    if (ItemInstance** worn = FindSlot(*slots, schema->slot)) {
        *worn = owned;
    } else {
        slots->emplace_back(schema->slot, owned);
    }
    // A held-back entry left here would stay hidden while the slot is filled, then reappear in the
    // saved record once the slot is emptied.
    ForgetHeldBackSlot(unit, schema->slot);
    EventStream::FireEvent(Enums::EventTypes::ItemEquipped);
}

void Inventory::UnequipItem(Enums::UnitNames unit, const ItemInstance& item) {
    const EquippableItemSchema* schema = item.Equippable();
    SlotMap* slots = FindSlots(unit);
    if (schema == nullptr || slots == nullptr)
        return;
    // What the slot holds is not compared with `item`; whatever is worn there comes off.
    if (ItemInstance** worn = FindSlot(*slots, schema->slot))
        *worn = nullptr;
    // Without this the slot would be saved with its held-back entry instead of null.
    ForgetHeldBackSlot(unit, schema->slot);
    EventStream::FireEvent(Enums::EventTypes::ItemEquipped);
}

void Inventory::ForgetHeldBackSlot(Enums::UnitNames unit, Enums::ItemSlots slot) {
    // Only the equipment entry goes. The held-back item itself stays in `_heldBack.items` and is
    // still written with each save.
    std::erase_if(_heldBack.slots,
                  [&](const HeldBackEntries::Slot& held) { return held.unit == unit && held.slot == slot; });
}

bool Inventory::IsEquipped(const ItemInstance& item) const {
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>()) {
        if (IsEquippedBy(item, unit))
            return true;
    }
    return false;
}

bool Inventory::IsEquippedBy(const ItemInstance& item, Enums::UnitNames unit) const {
    const SlotMap* slots = FindSlots(unit);
    if (slots == nullptr)
        return false;
    return std::any_of(slots->begin(), slots->end(), [&](const auto& entry) {
        // Compares identifiers rather than addresses, so a copy of a worn item counts as equipped.
        return entry.second != nullptr && entry.second->GetItemID() == item.GetItemID();
    });
}

int Inventory::GetAllStatModificationsForUnit(Enums::UnitNames unit, Enums::UnitStatTypes stat) const {
    if (stat != Enums::UnitStatTypes::Health && stat != Enums::UnitStatTypes::Strength)
        return 0;
    const SlotMap* slots = FindSlots(unit);
    if (slots == nullptr)
        return 0;
    float sum = 0.0f;
    for (const auto& [slot, item] : *slots) {
        if (item != nullptr)
            sum += static_cast<float>(item->GetStat(stat));
    }
    // The total is made whole once, after summing, not item by item.
    return NumericExtensions::TruncateToInt(sum);
}

std::vector<ItemInstance*> Inventory::GetAllUniqueItems() const {
    std::vector<ItemInstance*> unique;
    std::set<std::string> seen;
    for (const auto& item : _items) {
        // `insert(...).second` is false for a name already seen, so of two items named "Short Bow"
        // only the earlier is returned. Items without a schema are left out.
        if (item->itemSchema != nullptr && seen.insert(item->itemSchema->name).second)
            unique.push_back(item.get());
    }
    return unique;
}

std::vector<ItemInstance*> Inventory::GetEquippableItems() const {
    std::vector<ItemInstance*> equippable;
    for (const auto& item : _items) {
        if (item->Equippable() != nullptr)
            equippable.push_back(item.get());
    }
    return equippable;
}

std::vector<ItemInstance*> Inventory::GetEquppableItemsOfType(Enums::EquippableItemTypes type) const {
    std::vector<ItemInstance*> ofType;
    for (const auto& item : _items) {
        const EquippableItemSchema* schema = item->Equippable();
        if (schema != nullptr && schema->itemType == type)
            ofType.push_back(item.get());
    }
    return ofType;
}

std::string Inventory::ToJson() const {
    // Builds the text anew on each call; only SaveInventory uses the cache.
    return InventoryJSON::Write(*this);
}

void Inventory::SaveInventory() const {
    // The builder ignores its argument and writes from the whole inventory. InventoryTextSource
    // therefore has to differ whenever Write would produce different text, held-back entries
    // included, or an outdated record would be stored.
    const std::string& text =
        _savedText.TextOf(InventoryTextSource::Of(*this),
                          [this](const InventoryTextSource&) { return InventoryJSON::Write(*this); });
    PlayerPrefsWrapper::SetString(SaveKey::INVENTORY_KEY, text);
}

std::string Inventory::DescribeEquippedItems() const {
    std::string text;
    for (const auto& [unit, slots] : _equippedItems) {
        text += Enums::GetEnumName(unit) + "\n";
        for (const auto& [slot, item] : slots) {
            text += Enums::GetEnumName(slot) + ": ";
            if (item != nullptr && item->itemSchema != nullptr) {
                // A level 2 bow in the weapon slot reads "Weapon: Short Bow (+2) ". A slot whose
                // saved entry is held back holds null and so reads as empty.
                text += item->itemSchema->name + " (+" + std::to_string(item->lvl) + ") ";
            } else {
                text += "empty ";
            }
            text += "\n";
        }
    }
    return text;
}

void Inventory::LogAllEquippedItems() const {
    Log::Info(DescribeEquippedItems());
}

}  // namespace orc::game
