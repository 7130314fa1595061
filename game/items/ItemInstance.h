#pragma once

#include "game/core/Enums.h"
#include "game/core/Uuid.h"

namespace orc::game {

struct ItemSchema;
struct EquippableItemSchema;

// One owned item: what it is, its level and its identity. Two instances with the same identifier
// are the same owned item; the identifier never changes, also across saving and loading.
class ItemInstance {
public:
    // No schema, level 0, a fresh identifier; the caller sets the schema and level.
    ItemInstance();
    ItemInstance(const ItemSchema* schema, int level);
    // Only for items read back from the save.
    ItemInstance(Uuid id, const ItemSchema* schema, int level);

    // Catalogue data, not owned; it lives for the whole run.
    const ItemSchema* itemSchema = nullptr;
    int lvl = 0;

    const Uuid& GetItemID() const { return _id; }
    // The equippable schema, or null for a functional item (or one without a schema).
    const EquippableItemSchema* Equippable() const;

    // The item's contribution to `unitStat` at its level: base x (level / 10 + 1), truncated.
    // 0 for an item that is not equippable.
    int GetStat(Enums::UnitStatTypes unitStat) const;
    // One upgrade attempt with the level's chance plus `upgradeExtraChance`; true when the level
    // went up. Never past the top level.
    bool Upgrade(float upgradeExtraChance);

private:
    int CalculateStat(float stat) const;

    Uuid _id;
};

}  // namespace orc::game
