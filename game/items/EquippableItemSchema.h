#pragma once

#include <map>
#include <utility>

#include "game/core/Enums.h"
#include "game/items/ItemSchema.h"

namespace orc::game {

// An item a unit type can wear in one equipment slot.
struct EquippableItemSchema : ItemSchema {
    using StatMap = std::map<Enums::UnitStatTypes, float>;

    EquippableItemSchema() = default;
    explicit EquippableItemSchema(StatMap stats) : _stats(std::move(stats)) {}

    Enums::CharacterClass characterClass = Enums::CharacterClass::Ranged;
    Enums::ItemSlots slot = Enums::ItemSlots::Weapon;
    Enums::EquippableItemTypes itemType = Enums::EquippableItemTypes::Weapon;

    // Base values at item level 0.
    const StatMap& Stats() const { return _stats; }
    float GetStatValue(Enums::UnitStatTypes statType) const {
        const auto it = _stats.find(statType);
        return it == _stats.end() ? 0.0f : it->second;
    }

private:
    StatMap _stats;
};

}  // namespace orc::game
