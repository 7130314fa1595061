#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/core/Enums.h"

namespace orc::game {

// Unit cards a chest holds, in the order they were rolled.
using CardCounts = std::vector<std::pair<Enums::UnitNames, int>>;

// Where loot meets the unit cards: how many cards drop, crediting them, and their picture.
struct LootCards {
    // How many cards of one unit type a mob drops: 1 to 4.
    static int CalculateCardCountForDrop();
    // Credits cards picked up from a chest to the unit's card collection.
    static void GrantCards(Enums::UnitNames unit, int amount);
    // The picture of the unit type's card; empty when the catalogue has none.
    static std::string CardSprite(Enums::UnitNames unit);
};

}  // namespace orc::game
