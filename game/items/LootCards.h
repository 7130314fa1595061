#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/core/Enums.h"

namespace orc::game {

class UnitManager;

// Unit cards a chest holds, in the order they were rolled.
using CardCounts = std::vector<std::pair<Enums::UnitNames, int>>;

// Where loot meets the unit card collection (UnitManager) of the scene.
struct LootCards {
    // The scene's card collection; absent when the scene has none (none is made up for it).
    static UnitManager* Collection();
    // How many cards of one unit type a mob drops: 1 to 4.
    static int CalculateCardCountForDrop();
    // Credits cards picked up from a chest; false (nothing credited) without a collection.
    static bool GrantCards(Enums::UnitNames unit, int amount);
    // The picture of the unit type's card; empty when the game has none.
    static std::string CardSprite(Enums::UnitNames unit);
};

}  // namespace orc::game
