/*
 * Serves the item views from the hub's inventory, which is looked up again on each call. Outside a
 * game scene there is no inventory, so a lookup by identifier ends in null.
 */
#include "game/ui/items/ItemViews.h"

#include "game/core/GlobalControl.h"
#include "game/items/EquippableItemSchema.h"
#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"

namespace orc::game::ItemViews {

Inventory* PlayerInventory() {
    return GlobalControl::HasInstance() ? GlobalControl::Instance()->GetInventory() : nullptr;
}

const ItemInstance* FindOwned(const std::optional<Uuid>& id) {
    const Inventory* inventory = PlayerInventory();
    if (!id || inventory == nullptr)
        return nullptr;
    for (const auto& item : inventory->Items()) {
        if (item->GetItemID() == *id)
            return item.get();
    }
    return nullptr;
}

void HideAll(const StatDisplays& displays) {
    for (const auto& [stat, line] : displays)
        line.Hide();
}

// Lines left from the previous item have to go first, because the loop only turns lines on. An
// item without an equippable schema therefore ends with no stat line shown, and a stat that has no
// line is passed over.
void ShowItemStats(const StatDisplays& displays, const ItemInstance& item) {
    HideAll(displays);
    const EquippableItemSchema* schema = item.Equippable();
    if (schema == nullptr)
        return;
    for (const auto& [stat, value] : schema->Stats()) {
        for (const auto& [shown, line] : displays) {
            if (shown == stat)
                line.Show(std::to_string(item.GetStat(stat)));
        }
    }
}

std::string LevelText(const ItemInstance& item) {
    return "+" + std::to_string(item.lvl);
}

}  // namespace orc::game::ItemViews
