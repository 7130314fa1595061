#include "game/items/LootCards.h"

#include "engine/base/Log.h"
#include "game/core/Constants.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/Randomizer.h"
#include "game/progression/UnitCard.h"

namespace orc::game {

int LootCards::CalculateCardCountForDrop() {
    return Randomizer::GetRandomNumber(Constants::CARDS_DROP_AMOUNT_RANGE);
}

void LootCards::GrantCards(Enums::UnitNames unit, int amount) {
    // The unit card collection is not part of the game yet: the cards are only logged.
    Log::Info("Unit cards picked up: " + std::to_string(amount) + " " + Enums::GetEnumName(unit));
}

std::string LootCards::CardSprite(Enums::UnitNames unit) {
    const GameResourcesDatabase* database = GameResourcesDatabase::Current();
    const UnitCard* card = database != nullptr ? database->Catalogue().FindUnitCard(unit) : nullptr;
    return card != nullptr ? card->sprite : std::string();
}

}  // namespace orc::game
