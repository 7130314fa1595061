#include "game/items/LootManager.h"

namespace orc::game {

void LootManager::SpawnLootChestOnMap(Vec3 /*position*/) {
    ++_itemChestRolls;
    // The item chest roll (one item per grade whose drop chance succeeds, among the level's offer)
    // and the chest taken from the pool of `_treasureChestTemplate` come with the inventory.
}

void LootManager::SpawnLootWitchCardsChestOnMap(Vec3 /*position*/) {
    ++_cardChestRolls;
    // The unit card chest roll (each card the level offers at 5 %) comes with the unit cards.
}

}  // namespace orc::game
