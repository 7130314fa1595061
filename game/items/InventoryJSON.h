#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/items/Inventory.h"
#include "game/persistence/SavedJson.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {

struct ItemSchema;
struct InventoryRead;

// The saved form of one owned item: {"itemSchemaName":"Short Bow","level":2,"itemID":"<uuid>"}.
struct ItemJSON {
    ItemJSON() = default;
    explicit ItemJSON(const ItemInstance& item);

    std::string itemSchemaName;
    int level = 0;
    std::string itemID;

    SavedJson ToJson() const;
    // The same text as ToJson().dump(), written straight onto `out` from the item.
    static void AppendTo(std::string& out, const ItemInstance& item);
};

// The inventory's saved record under "Inventory": the items in list order, then per unit type its
// eight slots, each the worn item's ItemJSON or null.
struct InventoryJSON {
    static std::string Write(const Inventory& inventory);

    // Builds the inventory from a saved record; `allItems` is the catalogue's list. Unit types the
    // record lacks get all slots empty, slots it lacks are empty. Items whose name the catalogue
    // lacks are held back unchanged (one warning names each). Equipment entries that wear no owned
    // item, or sit in the wrong slot, are dropped and reported as damage.
    static InventoryRead Read(std::string_view text, const std::vector<const ItemSchema*>& allItems);
};

struct InventoryRead {
    Inventory inventory;
    // Unreadable (the inventory starts empty) or partly damaged (what was wrong, the rest was read).
    std::optional<RecordDamage> damage;
};

}  // namespace orc::game
