/*
 * Gives loot code the unit card collection, with an answer for scenes that have none: the drop
 * count is drawn directly, granting reports false and the sprite comes from the catalogue. The
 * collection is looked up afresh on each call, so no pointer to it is kept here.
 */
#include "game/items/LootCards.h"

#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/Randomizer.h"
#include "game/progression/UnitCard.h"
#include "game/progression/UnitManager.h"

namespace orc::game {

UnitManager* LootCards::Collection() {
    if (UnitManager::HasInstance())
        return UnitManager::Instance();
    // The world is searched before Instance() is called, so it is asked for only when a
    // UnitManager is there.
    const World* world = World::Current();
    return world != nullptr && world->FindFirst<UnitManager>(true) != nullptr ? UnitManager::Instance()
                                                                              : nullptr;
}

int LootCards::CalculateCardCountForDrop() {
    if (const UnitManager* cards = Collection())
        return cards->CalculateCardCountForDrop();
    return Randomizer::GetRandomNumber(Constants::CARDS_DROP_AMOUNT_RANGE);
}

bool LootCards::GrantCards(Enums::UnitNames unit, int amount) {
    UnitManager* cards = Collection();
    if (cards == nullptr)
        return false;
    cards->AddCards(unit, amount);
    return true;
}

std::string LootCards::CardSprite(Enums::UnitNames unit) {
    // A collection without a card for this unit falls through to the catalogue below.
    if (const UnitManager* cards = Collection()) {
        if (const UnitCard* card = cards->GetCardForGivenUnit(unit))
            return card->sprite;
    }
    const GameResourcesDatabase* database = GameResourcesDatabase::Current();
    const UnitCard* card = database != nullptr ? database->Catalogue().FindUnitCard(unit) : nullptr;
    return card != nullptr ? card->sprite : std::string();
}

}  // namespace orc::game
