#include "game/items/ItemInstance.h"

#include <algorithm>

#include "game/core/Constants.h"
#include "game/core/NumericExtensions.h"
#include "game/core/Randomizer.h"
#include "game/items/EquippableItemSchema.h"

namespace orc::game {

ItemInstance::ItemInstance() : _id(Randomizer::NewUuid()) {}

ItemInstance::ItemInstance(const ItemSchema* schema, int level)
    : itemSchema(schema), lvl(level), _id(Randomizer::NewUuid()) {}

ItemInstance::ItemInstance(Uuid id, const ItemSchema* schema, int level)
    : itemSchema(schema), lvl(level), _id(id) {}

const EquippableItemSchema* ItemInstance::Equippable() const {
    return dynamic_cast<const EquippableItemSchema*>(itemSchema);
}

int ItemInstance::GetStat(Enums::UnitStatTypes unitStat) const {
    const EquippableItemSchema* schema = Equippable();
    return schema == nullptr ? 0 : CalculateStat(schema->GetStatValue(unitStat));
}

int ItemInstance::CalculateStat(float stat) const {
    // Single precision throughout: level 3 gives 1.3f, and 7.5 x 1.3f truncates to 9.
    const float levelFactor = static_cast<float>(lvl) / 10.0f + 1.0f;
    return NumericExtensions::TruncateToInt(stat * levelFactor);
}

bool ItemInstance::Upgrade(float upgradeExtraChance) {
    // The top level has no chance entry: such an item is never offered, and never goes past it.
    if (!Constants::UPGRADE_ITEM_CHANCE.Contains(lvl))
        return false;
    const float chance = Constants::UPGRADE_ITEM_CHANCE[lvl];
    if (Randomizer::GetRandomNumber(0.0f, 1.0f) > chance + upgradeExtraChance)
        return false;
    lvl = std::min(lvl + 1, Constants::MAX_ITEM_LEVEL);
    return true;
}

}  // namespace orc::game
