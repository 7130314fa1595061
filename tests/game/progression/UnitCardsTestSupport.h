#pragma once

#include <memory>
#include <string>

#include "game/core/GameResource.h"
#include "game/progression/UnitManager.h"
#include "tests/game/buildings/KingdomTestSupport.h"

namespace orc::game::testing {

// The kingdom test data with a card for every unit type, in enumeration order.
inline std::unique_ptr<GameCatalogue> CardsCatalogue() {
    auto catalogue = KingdomCatalogue();
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>()) {
        auto card = std::make_unique<UnitCard>();
        card->unitName = unit;
        card->sprite = "Cards/" + Enums::GetEnumName(unit);
        catalogue->unitCards.push_back(card.get());
        catalogue->unitCardRecords.push_back(std::move(card));
    }
    return catalogue;
}

// One run of the game scene with the unit cards beside the hub. A second run on the same store is
// the game started again.
class CardsRun : public KingdomRun {
public:
    CardsRun() {
        UnitManager::ResetClassStateForTests();
        cards = world.CreateObject("UnitManager").AddComponent<UnitManager>();
    }
    ~CardsRun() {
        world.Shutdown();
        UnitManager::ResetClassStateForTests();
    }

    void SetGold(int amount) { hub->GetGameResource(Enums::ResourceType::Gold)->SetResourceAmount(amount); }
    int Gold() { return Amount(Enums::ResourceType::Gold); }

    UnitManager* cards = nullptr;
};

}  // namespace orc::game::testing
