#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "game/core/Enums.h"
#include "game/items/LootCards.h"
#include "game/items/LootTemplates.h"

namespace orc::game {

struct ItemSchema;
struct LevelData;
struct UnitCard;

// The scene-wide service that decides the chests a killed mob leaves behind and places the level's
// start-up chests. A dying mob's resource drops are rolled by the mob itself (CombatController).
// Every draw goes through the Randomizer, in a fixed order, so a seeded run drops the same chests.
class LootManager : public Singleton<LootManager> {
public:
    // How far from the mob a chest may land.
    static constexpr float kChestScatterRadius = 5.0f;

    void SetTreasureChestTemplate(TemplateRef chestTemplate) {
        _treasureChestTemplate = std::move(chestTemplate);
    }

    // The item chest roll for a mob that died at `position`: per grade, Common to Legendary, one
    // item of that grade when the level offers the grade and its chance comes up.
    void SpawnLootChestOnMap(Vec3 position);
    // The unit card chest roll: each card the level offers comes up at 5 %, with 1 to 4 cards.
    void SpawnLootWitchCardsChestOnMap(Vec3 position);
    // A chest with one random item of `grade` exactly at `position`; none when the level offers
    // no item of that grade.
    void SpawnGuaranteedLootOnMap(Vec3 position, Enums::ItemGrade grade);
    // A chest with `amount` cards of `name` exactly at `position`.
    void SpawnGuaranteedLootWithCardsOnMap(Vec3 position, Enums::UnitNames name, int amount);
    // The level's authored start-up chests: its items first, then its cards, in authored order.
    void SpawnStartupLoot(const LevelData& level);

    // The roll for one chest, without placing it (what SpawnLootChestOnMap places).
    static std::vector<const ItemSchema*> RollItemChest(const std::vector<const ItemSchema*>& offer);
    static CardCounts RollCardChest(const std::vector<const UnitCard*>& offer);

    // A uniformly random item of `grade` among `items`; null when there is none.
    static const ItemSchema* GenerateRandomItem(const std::vector<const ItemSchema*>& items,
                                                Enums::ItemGrade itemGrade);
    // Whether the offer holds the grade and its drop chance comes up. No draw without the grade.
    static bool CanAddItemWithGrade(const std::vector<const ItemSchema*>& itemsAvailableOnCurrentLevel,
                                    Enums::ItemGrade itemGrade);
    // A random point within 5 units of `position` on the horizontal plane, at its height.
    static Vec3 GetChestSpawnPosition(Vec3 position);
    // The catalogue item of that name (the first); null when none has it.
    static const ItemSchema* GetItemByName(const std::string& itemName);

    // How many item and card chest rolls were asked for.
    int ItemChestRolls() const { return _itemChestRolls; }
    int CardChestRolls() const { return _cardChestRolls; }

private:
    class PickUpLoot* TakeChest();

    TemplateRef _treasureChestTemplate{LootTemplates::kTreasureChest};
    int _itemChestRolls = 0;
    int _cardChestRolls = 0;
};

}  // namespace orc::game
