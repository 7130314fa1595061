/*
 * Checks an upgrade attempt against the inventory, spends its materials, rolls, and removes the
 * item if the roll fails without a stone. Attempt settles every check before the first removal, so
 * a refusal leaves the inventory as it was. ChanceOfSuccess reports the odds from the same table
 * and extra chance that the roll uses.
 */
#include "game/items/ItemUpgrading.h"

#include <algorithm>

#include "game/core/Constants.h"
#include "game/items/FunctionalItemSchema.h"
#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"

namespace orc::game {

namespace {

// The identifier finds the held item and the pointers are then compared, so a separate copy with
// the same identifier does not count as owned.
bool Owns(const Inventory& inventory, const ItemInstance* item) {
    return item != nullptr && ItemUpgrading::FindOwned(inventory, item->GetItemID()) == item;
}

// An owned material of the kind its place in the attempt needs.
bool IsMaterial(const Inventory& inventory, const ItemInstance* item, Enums::FunctionalItemTypes type) {
    // This also turns away null, which the dereference below relies on.
    if (!Owns(inventory, item))
        return false;
    const auto* schema = dynamic_cast<const FunctionalItemSchema*>(item->itemSchema);
    return schema != nullptr && PassesFilter(type, schema->itemType);
}

}  // namespace

bool ItemUpgrading::CanBeUpgraded(const ItemInstance& item) {
    return item.Equippable() != nullptr && item.lvl < Constants::MAX_ITEM_LEVEL &&
           Constants::UPGRADE_ITEM_CHANCE.Contains(item.lvl);
}

float ItemUpgrading::ChanceOfSuccess(const ItemInstance& item, bool withModifier) {
    if (!CanBeUpgraded(item))
        return 0.0f;
    // The cap is for the reported figure only: the roll uses the uncapped sum, and a sum of 1 or
    // more succeeds on every roll from 0 to 1.
    const float chance =
        Constants::UPGRADE_ITEM_CHANCE[item.lvl] + (withModifier ? Constants::UPGRADE_EXTRA_CHANCE : 0.0f);
    return std::min(chance, 1.0f);
}

ItemUpgrading::Result ItemUpgrading::Attempt(Inventory& inventory, ItemInstance& item,
                                             const Materials& materials) {
    // Nothing is spent on an attempt that cannot be made.
    using Kind = Enums::FunctionalItemTypes;
    if (!CanBeUpgraded(item) || !Owns(inventory, &item) ||
        !IsMaterial(inventory, materials.scroll, Kind::UpgradeScroll))
        return Result::Refused;
    // Both are settled before anything is removed, because the check looks the material up in the
    // inventory. A modifier or stone that does not qualify is ignored and not spent; it does not
    // refuse the attempt.
    const bool withModifier = IsMaterial(inventory, materials.modifier, Kind::UpgradeModifier);
    const bool withStone = IsMaterial(inventory, materials.stone, Kind::UpgradeStone);
    inventory.RemoveItem(materials.scroll);
    if (withModifier)
        inventory.RemoveItem(materials.modifier);
    if (withStone)
        inventory.RemoveItem(materials.stone);
    const bool upgraded = item.Upgrade(withModifier ? Constants::UPGRADE_EXTRA_CHANCE : 0.0f);
    // The removal comes after the last use of `item`, since the reference may not outlive it.
    if (!upgraded && !withStone)
        inventory.RemoveItem(&item);
    return upgraded ? Result::Upgraded : Result::Failed;
}

ItemInstance* ItemUpgrading::FindOwned(const Inventory& inventory, const Uuid& id) {
    for (const auto& held : inventory.Items()) {
        if (held && held->GetItemID() == id)
            return held.get();
    }
    return nullptr;
}

}  // namespace orc::game
