#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/LevelData.h"
#include "game/battle/LevelDifficultyData.h"
#include "game/battle/LevelLayout.h"
#include "game/battle/UnitBaseStats.h"
#include "game/buildings/BuildingTemplateData.h"
#include "game/core/Enums.h"
#include "game/items/ItemSchema.h"
#include "game/progression/UnitCard.h"
#include "game/rewards/DailyReward.h"
#include "game/rewards/ShopData.h"

namespace orc::game {

// Every authored table of the game, as loaded from the data folder. Records refer to each other
// by pointer (a level's items, a reward's card), so a catalogue is built in place and never
// copied or moved; it is owned through std::unique_ptr.
struct GameCatalogue {
    GameCatalogue() = default;
    GameCatalogue(const GameCatalogue&) = delete;
    GameCatalogue& operator=(const GameCatalogue&) = delete;

    std::map<int, LevelData> levelDataDictionary;
    std::map<int, LevelDifficultyData> levelDifficultyData;
    std::map<int, LevelLayout> levelLayouts;
    std::map<Enums::UnitNames, UnitBaseStats> playerUnitsBaseStats;
    std::map<Enums::EnemyUnitNames, UnitBaseStats> enemyUnitsBaseStats;
    std::map<Enums::BuildingType, std::map<Enums::BuildingUpgradeType, float>> buildingUpgradesMultipliers;
    std::map<Enums::BuildingType, BuildingTemplateData> buildingTemplates;

    std::map<Enums::ResourceType, std::string> resourcesIcons;
    std::map<Enums::UnitStatTypes, std::string> statsIcons;
    std::map<Enums::BuildingUpgradeType, std::string> buildingUpgradesIcons;
    std::map<Enums::BuildingType, std::string> buildingIcons;
    std::map<Enums::ItemGrade, std::string> itemsFrameSprites;
    std::map<Enums::EnemyUnitNames, std::string> enemiesIcons;

    // Owns the item records; `items` lists them in authored order.
    std::vector<std::unique_ptr<ItemSchema>> itemRecords;
    std::vector<const ItemSchema*> items;

    // Owns the card records; `unitCards` lists them in authored order.
    std::vector<std::unique_ptr<UnitCard>> unitCardRecords;
    std::vector<const UnitCard*> unitCards;

    // The login calendar: element i is day i + 1.
    std::vector<DailyReward> dailyRewards;

    // The shop's tabs in authored order, each with its cards.
    std::vector<ShopCategoryData> shopCategories;

    // Where the rating prompt and the beta panel send the player (plain https addresses).
    std::string storePageLink;
    std::string communityPageLink;

    const ItemSchema* FindItem(const std::string& name) const {
        for (const ItemSchema* item : items) {
            if (item->name == name)
                return item;
        }
        return nullptr;
    }
    const UnitCard* FindUnitCard(Enums::UnitNames unitName) const {
        for (const UnitCard* card : unitCards) {
            if (card->unitName == unitName)
                return card;
        }
        return nullptr;
    }
};

}  // namespace orc::game
