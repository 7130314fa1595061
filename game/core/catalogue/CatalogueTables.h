/*
 * Names the data files and declares a reader for each, all with one signature so that the loader
 * can hold them in a table and call them in turn. The catalogue is what links the readers: one
 * that resolves a name finds only what earlier readers have stored. A change in the loader's order
 * can therefore make valid data fail.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/core/catalogue/GameCatalogue.h"

// Readers of the individual data files. Each reads one parsed document into `catalogue` and fails
// with CatalogueFailure naming `file`, the entry and the field. Readers that resolve references
// (levels, rewards) need the items and unit cards to be read first.
namespace orc::game::catalogue_tables {

// Bare file names, which the loader joins to its data directory. They also appear in messages
// about unresolved names, to tell where the name was looked for.
inline constexpr const char* kItemsFile = "items.json";
// ReadBuildings looks for this name beside the buildings file when it reports a faulty card, so
// both files have to stay in one folder.
inline constexpr const char* kUnitCardsFile = "unit_cards.json";
inline constexpr const char* kPlayerUnitsBaseStatsFile = "player_units_base_stats.json";
inline constexpr const char* kEnemyUnitsBaseStatsFile = "enemy_units_base_stats.json";
inline constexpr const char* kBuildingsFile = "buildings.json";
inline constexpr const char* kBuildingUpgradesMultipliersFile = "building_upgrades_multipliers.json";
inline constexpr const char* kIconsFile = "icons.json";
inline constexpr const char* kLevelsFile = "levels.json";
inline constexpr const char* kLevelsDifficultyFile = "levels_difficulty.json";
inline constexpr const char* kLevelLayoutsFile = "level_layouts.json";
inline constexpr const char* kDailyRewardsFile = "daily_rewards.json";
inline constexpr const char* kLinksFile = "links.json";
inline constexpr const char* kShopFile = "shop.json";

// The document is already parsed; `file` is the path to show in failures.
void ReadItems(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue);
void ReadUnitCards(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue);
void ReadPlayerUnitsBaseStats(const nlohmann::json& document, const std::string& file,
                              GameCatalogue& catalogue);
void ReadEnemyUnitsBaseStats(const nlohmann::json& document, const std::string& file,
                             GameCatalogue& catalogue);
// Needs the unit cards as well, since it checks that the building template named by each card
// exists.
void ReadBuildings(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue);
// Does not look at the templates stored by ReadBuildings.
void ReadBuildingUpgradesMultipliers(const nlohmann::json& document, const std::string& file,
                                     GameCatalogue& catalogue);
void ReadIcons(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue);
void ReadLevels(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue);
// The loader runs this and ReadLevelLayouts after ReadLevels, because their data refers to levels.
void ReadLevelsDifficulty(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue);
void ReadLevelLayouts(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue);
void ReadDailyRewards(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue);
void ReadLinks(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue);
// A reader declared here takes part in loading only once it has a row in the loader's table.
void ReadShop(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue);

}  // namespace orc::game::catalogue_tables
