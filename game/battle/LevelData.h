#pragma once

#include <vector>

#include "game/core/catalogue/StartupCardsData.h"
#include "game/core/catalogue/StartupLootData.h"

namespace orc::game {

struct ItemSchema;
struct UnitCard;

// What a level gives: its first-start resources and loot, and what drops there at every difficulty.
// Cards and items point into the catalogue.
struct LevelData {
    int startWood = 0;
    int startStone = 0;
    // Seconds of the intro camera flight.
    float pathAnimTime = 0.0f;
    std::vector<StartupLootData> startupLoot;
    std::vector<StartupCardsData> startupCards;
    std::vector<const UnitCard*> availableUnitCards;
    std::vector<const ItemSchema*> availableItems;
};

}  // namespace orc::game
