/*
 * Loads the game data by running one reader per file, in the order of a fixed table, over a single
 * catalogue that they fill together. The first failure ends the run and is returned as an error
 * with a null catalogue.
 */
#include "game/core/catalogue/CatalogueLoader.h"

#include <exception>
#include <string>

#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/JsonFile.h"

namespace orc::game {

namespace {

using TableReader = void (*)(const nlohmann::json&, const std::string&, GameCatalogue&);

// One step of the load: a file name relative to the data directory and the function that reads its
// document.
struct DataFile {
    const char* name;
    TableReader read;
};

// Items and cards come first: levels and rewards refer to them, and levels before their
// difficulty records and layouts.
constexpr DataFile kDataFiles[] = {
    {catalogue_tables::kItemsFile, catalogue_tables::ReadItems},
    {catalogue_tables::kUnitCardsFile, catalogue_tables::ReadUnitCards},
    {catalogue_tables::kPlayerUnitsBaseStatsFile, catalogue_tables::ReadPlayerUnitsBaseStats},
    {catalogue_tables::kEnemyUnitsBaseStatsFile, catalogue_tables::ReadEnemyUnitsBaseStats},
    {catalogue_tables::kBuildingsFile, catalogue_tables::ReadBuildings},
    {catalogue_tables::kBuildingUpgradesMultipliersFile, catalogue_tables::ReadBuildingUpgradesMultipliers},
    {catalogue_tables::kIconsFile, catalogue_tables::ReadIcons},
    {catalogue_tables::kLevelsFile, catalogue_tables::ReadLevels},
    {catalogue_tables::kLevelsDifficultyFile, catalogue_tables::ReadLevelsDifficulty},
    {catalogue_tables::kLevelLayoutsFile, catalogue_tables::ReadLevelLayouts},
    {catalogue_tables::kDailyRewardsFile, catalogue_tables::ReadDailyRewards},
    {catalogue_tables::kLinksFile, catalogue_tables::ReadLinks},
    {catalogue_tables::kShopFile, catalogue_tables::ReadShop},
};

}  // namespace

CatalogueLoadResult LoadGameCatalogue(const std::filesystem::path& dataDirectory) {
    auto catalogue = std::make_unique<GameCatalogue>();
    // Begins as the directory and is updated before each read, so the general handler below can
    // name the file that was in progress.
    std::string currentFile = dataDirectory.string();
    try {
        for (const DataFile& file : kDataFiles) {
            const std::filesystem::path path = dataDirectory / file.name;
            currentFile = path.string();
            file.read(ReadDataFile(path), currentFile, *catalogue);
        }
    } catch (const CatalogueFailure& failure) {
        // CatalogueFailure is itself a std::exception, so its handler has to come first; the
        // general one would lose the entry and field. The partly filled catalogue is destroyed on
        // return.
        return {nullptr, failure.Error()};
    } catch (const std::exception& unexpected) {
        return {nullptr,
                CatalogueError{currentFile, "", "", std::string("cannot be loaded: ") + unexpected.what()}};
    }
    return {std::move(catalogue), std::nullopt};
}

// The path is fixed at build time by ORC_SOURCE_DIR and does not depend on the working directory.
std::filesystem::path DefaultDataDirectory() {
    return std::filesystem::path(ORC_SOURCE_DIR) / "data";
}

}  // namespace orc::game
