/*
 * Decides what loot chests hold and places them as pooled PickUpLoot objects. For a killed mob the
 * roll is counted, the level's offer is fetched from GlobalControl and the contents are rolled;
 * only a non-empty result takes a chest and scatters it. Guaranteed and start-up loot skips the
 * drop chance and the scatter. Since the draws share one Randomizer, adding, removing or moving
 * one changes what a seeded run drops afterwards.
 */
#include "game/items/LootManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/battle/LevelData.h"
#include "game/battle/ObjectPool.h"
#include "game/core/Constants.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GlobalControl.h"
#include "game/core/Randomizer.h"
#include "game/items/ItemSchema.h"
#include "game/items/PickUpLoot.h"
#include "game/progression/UnitCard.h"

namespace orc::game {

namespace {

// Without a GlobalControl the offer is empty, which ends in no chest.
std::vector<const ItemSchema*> CurrentItemOffer() {
    return GlobalControl::HasInstance() ? GlobalControl::Instance()->GetItemsAvailableOnCurrentLevel()
                                        : std::vector<const ItemSchema*>{};
}

std::vector<const UnitCard*> CurrentCardOffer() {
    return GlobalControl::HasInstance() ? GlobalControl::Instance()->GetCardsAvailableOnCurrentLevel()
                                        : std::vector<const UnitCard*>{};
}

bool OffersGrade(const std::vector<const ItemSchema*>& items, Enums::ItemGrade grade) {
    return std::any_of(items.begin(), items.end(),
                       [grade](const ItemSchema* item) { return item != nullptr && item->grade == grade; });
}

}  // namespace

// Null when no template is set. Callers then place nothing, though the roll is already counted and
// its draws are used up.
PickUpLoot* LootManager::TakeChest() {
    if (_treasureChestTemplate.IsNull())
        return nullptr;
    return GetPooledInstance<PickUpLoot>(_treasureChestTemplate, false);
}

std::vector<const ItemSchema*> LootManager::RollItemChest(const std::vector<const ItemSchema*>& offer) {
    std::vector<const ItemSchema*> items;
    for (const auto grade : Enums::GetEnumValues<Enums::ItemGrade>()) {
        // The first call has confirmed that the grade is on offer, so the second finds an item and
        // no null enters the list. With two Common items and no Legendary one, Common costs one
        // chance draw, plus two key draws if it comes up; Legendary costs none.
        if (CanAddItemWithGrade(offer, grade))
            items.push_back(GenerateRandomItem(offer, grade));
    }
    return items;
}

CardCounts LootManager::RollCardChest(const std::vector<const UnitCard*>& offer) {
    CardCounts cards;
    for (const UnitCard* card : offer) {
        if (card == nullptr)
            continue;
        // At a 5 % chance a draw of 0.03 keeps the card and a draw of 0.40 skips it.
        if (Randomizer::GetRandomNumber(0.0f, 1.0f) > Constants::UNITS_CARDS_DROP_CHANCE)
            continue;
        // A unit offered twice gets a chance draw for each card but one entry at most: the first
        // amount stands, and no second amount is drawn.
        const bool listed = std::any_of(cards.begin(), cards.end(),
                                        [card](const auto& entry) { return entry.first == card->unitName; });
        if (!listed)
            cards.emplace_back(card->unitName, LootCards::CalculateCardCountForDrop());
    }
    return cards;
}

void LootManager::SpawnLootChestOnMap(Vec3 position) {
    ++_itemChestRolls;
    const std::vector<const ItemSchema*> items = RollItemChest(CurrentItemOffer());
    if (items.empty())
        return;
    // The two position draws are made only once a chest is in hand, so a missing template also
    // changes the sequence of later draws.
    if (PickUpLoot* chest = TakeChest())
        chest->SpawnChestWithItems(GetChestSpawnPosition(position), items);
}

void LootManager::SpawnLootWitchCardsChestOnMap(Vec3 position) {
    ++_cardChestRolls;
    CardCounts cards = RollCardChest(CurrentCardOffer());
    if (cards.empty())
        return;
    if (PickUpLoot* chest = TakeChest())
        chest->SpawnChestWithUnitCards(GetChestSpawnPosition(position), std::move(cards));
}

void LootManager::SpawnGuaranteedLootOnMap(Vec3 position, Enums::ItemGrade grade) {
    const ItemSchema* item = GenerateRandomItem(CurrentItemOffer(), grade);
    if (item == nullptr)
        return;
    if (PickUpLoot* chest = TakeChest())
        chest->SpawnChestWithItems(position, {item});
}

void LootManager::SpawnGuaranteedLootWithCardsOnMap(Vec3 position, Enums::UnitNames name, int amount) {
    // Zero or less would make a chest with nothing to give, so no chest is taken from the pool.
    if (amount <= 0)
        return;
    if (PickUpLoot* chest = TakeChest())
        chest->SpawnChestWithUnitCards(position, {{name, amount}});
}

void LootManager::SpawnStartupLoot(const LevelData& level) {
    for (const StartupLootData& loot : level.startupLoot)
        SpawnGuaranteedLootOnMap(loot.spawnPosition, loot.itemGrade);
    for (const StartupCardsData& cards : level.startupCards)
        SpawnGuaranteedLootWithCardsOnMap(cards.spawnPosition, cards.unitType, cards.amount);
}

const ItemSchema* LootManager::GenerateRandomItem(const std::vector<const ItemSchema*>& items,
                                                  Enums::ItemGrade itemGrade) {
    // Every item of the grade gets a fresh random key and the smallest wins: each is equally likely.
    const ItemSchema* chosen = nullptr;
    // This starting value is never compared, because the first match is taken on the null test.
    // Keys 40, -7 and 12 choose the second item; on equal keys the earlier item stays.
    std::int32_t chosenKey = 0;
    for (const ItemSchema* item : items) {
        if (item == nullptr || item->grade != itemGrade)
            continue;
        const std::int32_t key = Randomizer::GetRandomID();
        if (chosen == nullptr || key < chosenKey) {
            chosen = item;
            chosenKey = key;
        }
    }
    return chosen;
}

bool LootManager::CanAddItemWithGrade(const std::vector<const ItemSchema*>& itemsAvailableOnCurrentLevel,
                                      Enums::ItemGrade itemGrade) {
    if (!OffersGrade(itemsAvailableOnCurrentLevel, itemGrade))
        return false;
    // A draw equal to the chance counts as a success, as it does in the card roll.
    return Constants::ITEMS_DROP_CHANCE[itemGrade] >= Randomizer::GetRandomNumber(0.0f, 1.0f);
}

// A first draw of 0.25 gives a radius of 0.5 and so a chest 2.5 units out. A quarter of the disc's
// area lies that close, which matches the quarter of draws that fall below 0.25.
Vec3 LootManager::GetChestSpawnPosition(Vec3 position) {
    // A uniform point in the unit disc: the square root keeps the centre from crowding.
    const float radius = std::sqrt(Randomizer::GetRandomNumber(0.0f, 1.0f));
    const float angle = Randomizer::GetRandomNumber(0.0f, 2.0f * std::numbers::pi_v<float>);
    return position + Vec3{kChestScatterRadius * radius * std::cos(angle), 0.0f,
                           kChestScatterRadius * radius * std::sin(angle)};
}

const ItemSchema* LootManager::GetItemByName(const std::string& itemName) {
    for (const ItemSchema* item : GameResourcesDatabase::GetAllItems()) {
        if (item != nullptr && item->name == itemName)
            return item;
    }
    return nullptr;
}

}  // namespace orc::game
