#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ConstantTable.h"
#include "game/core/Enums.h"
#include "game/core/catalogue/CatalogueError.h"
#include "game/core/catalogue/GameCatalogue.h"

namespace orc::game {

// Read-only access to the authored data. One database is installed for the whole run; the lookups
// are class-wide and reach it. A lookup that finds nothing (or runs before anything is installed)
// returns nullptr, 0 or an empty list, and the caller does nothing.
//
// Records handed out point into the installed catalogue, so a database is installed once at start
// and kept; installing another one invalidates every record taken from the first.
class GameResourcesDatabase {
public:
    explicit GameResourcesDatabase(std::unique_ptr<const GameCatalogue> catalogue);

    // Makes `database` the one the lookups reach, replacing any earlier one.
    static void Install(std::unique_ptr<GameResourcesDatabase> database);
    // Removes the installed database and hands it back (nullptr when none).
    static std::unique_ptr<GameResourcesDatabase> Uninstall();
    static GameResourcesDatabase* Current();
    static bool HasInstance() { return Current() != nullptr; }

    // Loads the data folder and installs the result only when every file passed. On failure the
    // installed database stays as it was, the error is logged once and returned.
    static std::optional<CatalogueError> LoadAndInstall(const std::filesystem::path& dataDirectory);

    const GameCatalogue& Catalogue() const { return *_catalogue; }

    // Unit type -> class, used to match items to units.
    static constexpr ConstantTable<Enums::UnitNames, Enums::CharacterClass, 7> unitClassMapping{{{
        {Enums::UnitNames::Archer, Enums::CharacterClass::Ranged},
        {Enums::UnitNames::Swordsman, Enums::CharacterClass::Melee},
        {Enums::UnitNames::Crossbowman, Enums::CharacterClass::Ranged},
        {Enums::UnitNames::Knight, Enums::CharacterClass::Melee},
        {Enums::UnitNames::Infantry, Enums::CharacterClass::Melee},
        {Enums::UnitNames::Mage, Enums::CharacterClass::Magic},
        {Enums::UnitNames::Priest, Enums::CharacterClass::Magic},
    }}};

    static const LevelData* GetLevelData(int levelID);
    static const LevelDifficultyData* GetDifficultyLevelData(int levelID);
    // The level's own cards, then the difficulty's extra cards not yet listed, each once.
    // Empty when the level has no records.
    static std::vector<const UnitCard*> GetCardsAvailableOnCurrentLevel(
        int level, Enums::LevelDifficulty levelDifficulty);
    // The same union for the level's items and the difficulty's extra items.
    static std::vector<const ItemSchema*> GetItemsAvailableOnCurrentLevel(
        int level, Enums::LevelDifficulty levelDifficulty);

    static const UnitBaseStats* GetUnitBaseStats(Enums::UnitNames unitName);
    static const UnitBaseStats* GetUnitBaseStats(Enums::EnemyUnitNames enemyUnitName);

    // Percent gained per upgrade level; 0 when the building or the upgrade has no entry.
    static float GetBuildingUpgradeMultiplier(Enums::BuildingType buildingType,
                                              Enums::BuildingUpgradeType upgradeType);
    static const BuildingTemplateData* GetBuildingTemplate(Enums::BuildingType buildingType);

    // Every item record in authored order; the catalogue's own list, not a copy.
    static const std::vector<const ItemSchema*>& GetAllItems();

    // The authored store and community page addresses; empty without a catalogue.
    static std::string GetStorePageLink();
    static std::string GetCommunityPageLink();
    static const std::string* GetResourceIcon(Enums::ResourceType resourceType);
    static const std::string* GetStatIcon(Enums::UnitStatTypes statType);
    static const std::string* GetBuildingUpgradeIcon(Enums::BuildingUpgradeType upgradeType);
    static const std::string* GetBuildingIcon(Enums::BuildingType buildingType);
    static const std::string* GetItemFrameSprite(Enums::ItemGrade grade);
    // The loader guarantees a picture for every mob type; empty only when nothing is installed.
    static const std::string& GetEnemyIcon(Enums::EnemyUnitNames enemyUnitName);
    // The icon of the building that trains the unit type.
    static const std::string* GetBuildingIconByUnitType(Enums::UnitNames unitName);

    // Authored lists other services start from: every unit card, the login calendar, the level ids.
    static const std::vector<const UnitCard*>& GetAllUnitCards();
    static const std::vector<DailyReward>& GetDailyRewards();
    static int GetLevelsCount();

private:
    std::unique_ptr<const GameCatalogue> _catalogue;
};

}  // namespace orc::game
