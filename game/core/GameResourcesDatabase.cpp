/*
 * Holds the single installed catalogue behind class-wide lookups. LoadAndInstall reads the data
 * folder and passes the result to Install; from then on every lookup goes through Current to that
 * catalogue. Keyed lookups end in Find, which hands back a pointer into the catalogue's own table,
 * or nullptr on a miss. Because of that, results stay valid only while the same database remains
 * installed.
 */
#include "game/core/GameResourcesDatabase.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/base/Log.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "game/core/catalogue/UnitTrainingBuildings.h"

namespace orc::game {

namespace {

// The pointer is a function-local static, created on first use, so a lookup made before Install
// meets an empty pointer and not an object still waiting for its construction.
std::unique_ptr<GameResourcesDatabase>& InstalledDatabase() {
    static std::unique_ptr<GameResourcesDatabase> installed;
    return installed;
}

const GameCatalogue* InstalledCatalogue() {
    const GameResourcesDatabase* database = GameResourcesDatabase::Current();
    return database == nullptr ? nullptr : &database->Catalogue();
}

// Returns the address of the stored value, so nothing is copied. Unlike the map's operator[], a
// miss adds no entry, which is why it works on a const table.
template <typename Map, typename Key>
const typename Map::mapped_type* Find(const Map& table, const Key& key) {
    const auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

// Looks `key` up in one table of the installed catalogue.
template <typename Key, typename Table>
const typename Table::mapped_type* FindInCatalogue(Table GameCatalogue::*table, const Key& key) {
    const GameCatalogue* catalogue = InstalledCatalogue();
    // The member pointer chooses the table: passing &GameCatalogue::buildingIcons searches that
    // map of whichever catalogue is installed at this moment.
    return catalogue == nullptr ? nullptr : Find(catalogue->*table, key);
}

// First the base list in order, then the additions not yet present; the base list alone when the
// difficulty adds nothing.
template <typename Record, typename Additions>
std::vector<const Record*> UnionWithAdditions(const std::vector<const Record*>& base,
                                              const Additions& additions, Enums::LevelDifficulty difficulty) {
    const auto extra = additions.find(difficulty);
    if (extra == additions.end())
        return base;
    std::vector<const Record*> result;
    // std::cref lets the braced list refer to both vectors without copying them.
    for (const auto& list : {std::cref(base), std::cref(extra->second)}) {
        for (const Record* record : list.get()) {
            // Records count as equal when their addresses match, not their contents. A base of A,
            // B with additions B, C gives A, B, C: the second B is found and skipped.
            if (std::find(result.begin(), result.end(), record) == result.end())
                result.push_back(record);
        }
    }
    return result;
}

}  // namespace

// A null catalogue is replaced by an empty one, so _catalogue is set from the start and
// Catalogue() can dereference it without a check.
GameResourcesDatabase::GameResourcesDatabase(std::unique_ptr<const GameCatalogue> catalogue)
    : _catalogue(catalogue ? std::move(catalogue) : std::make_unique<const GameCatalogue>()) {}

void GameResourcesDatabase::Install(std::unique_ptr<GameResourcesDatabase> database) {
    // The assignment destroys the database that was installed before, together with its catalogue.
    InstalledDatabase() = std::move(database);
}

std::unique_ptr<GameResourcesDatabase> GameResourcesDatabase::Uninstall() {
    // Moving out leaves the stored pointer null, so later lookups answer as they did before any
    // install.
    return std::move(InstalledDatabase());
}

GameResourcesDatabase* GameResourcesDatabase::Current() {
    return InstalledDatabase().get();
}

std::optional<CatalogueError> GameResourcesDatabase::LoadAndInstall(
    const std::filesystem::path& dataDirectory) {
    CatalogueLoadResult result = LoadGameCatalogue(dataDirectory);
    // Returning ahead of Install is what leaves the earlier database in place on failure;
    // std::nullopt at the end means success.
    if (!result.Succeeded()) {
        Log::Error("Game data cannot be loaded: " + result.error->Message());
        return result.error;
    }
    Install(std::make_unique<GameResourcesDatabase>(std::move(result.catalogue)));
    return std::nullopt;
}

const LevelData* GameResourcesDatabase::GetLevelData(int levelID) {
    return FindInCatalogue(&GameCatalogue::levelDataDictionary, levelID);
}

const LevelDifficultyData* GameResourcesDatabase::GetDifficultyLevelData(int levelID) {
    return FindInCatalogue(&GameCatalogue::levelDifficultyData, levelID);
}

std::vector<const UnitCard*> GameResourcesDatabase::GetCardsAvailableOnCurrentLevel(
    int level, Enums::LevelDifficulty levelDifficulty) {
    const LevelData* levelData = GetLevelData(level);
    const LevelDifficultyData* difficultyData = GetDifficultyLevelData(level);
    // Both records are required. A level that has its own cards but no difficulty record gives an
    // empty list, not its base cards.
    if (levelData == nullptr || difficultyData == nullptr)
        return {};
    return UnionWithAdditions(levelData->availableUnitCards, difficultyData->additionalUnitCards,
                              levelDifficulty);
}

std::vector<const ItemSchema*> GameResourcesDatabase::GetItemsAvailableOnCurrentLevel(
    int level, Enums::LevelDifficulty levelDifficulty) {
    const LevelData* levelData = GetLevelData(level);
    const LevelDifficultyData* difficultyData = GetDifficultyLevelData(level);
    if (levelData == nullptr || difficultyData == nullptr)
        return {};
    // The same union as for cards, keyed by the difficulty within the level's own record.
    return UnionWithAdditions(levelData->availableItems, difficultyData->additionalItems, levelDifficulty);
}

const UnitBaseStats* GameResourcesDatabase::GetUnitBaseStats(Enums::UnitNames unitName) {
    return FindInCatalogue(&GameCatalogue::playerUnitsBaseStats, unitName);
}

const UnitBaseStats* GameResourcesDatabase::GetUnitBaseStats(Enums::EnemyUnitNames enemyUnitName) {
    return FindInCatalogue(&GameCatalogue::enemyUnitsBaseStats, enemyUnitName);
}

float GameResourcesDatabase::GetBuildingUpgradeMultiplier(Enums::BuildingType buildingType,
                                                          Enums::BuildingUpgradeType upgradeType) {
    // Two lookups in a row: first the building's table, then the upgrade within it. Either miss
    // gives 0, so a caller cannot tell a missing entry from an authored 0.
    const auto* multipliers = FindInCatalogue(&GameCatalogue::buildingUpgradesMultipliers, buildingType);
    if (multipliers == nullptr)
        return 0.0f;
    const float* multiplier = Find(*multipliers, upgradeType);
    return multiplier == nullptr ? 0.0f : *multiplier;
}

const BuildingTemplateData* GameResourcesDatabase::GetBuildingTemplate(Enums::BuildingType buildingType) {
    return FindInCatalogue(&GameCatalogue::buildingTemplates, buildingType);
}

const std::vector<const ItemSchema*>& GameResourcesDatabase::GetAllItems() {
    // The static empty list gives the returned reference something to bind to that outlives the
    // call when no catalogue is installed.
    static const std::vector<const ItemSchema*> none;
    const GameCatalogue* catalogue = InstalledCatalogue();
    return catalogue == nullptr ? none : catalogue->items;
}

std::string GameResourcesDatabase::GetStorePageLink() {
    const GameCatalogue* catalogue = InstalledCatalogue();
    // Returned by value, so the text remains usable after the catalogue is replaced.
    return catalogue == nullptr ? std::string{} : catalogue->storePageLink;
}

std::string GameResourcesDatabase::GetCommunityPageLink() {
    const GameCatalogue* catalogue = InstalledCatalogue();
    return catalogue == nullptr ? std::string{} : catalogue->communityPageLink;
}

const std::string* GameResourcesDatabase::GetResourceIcon(Enums::ResourceType resourceType) {
    return FindInCatalogue(&GameCatalogue::resourcesIcons, resourceType);
}

const std::string* GameResourcesDatabase::GetStatIcon(Enums::UnitStatTypes statType) {
    return FindInCatalogue(&GameCatalogue::statsIcons, statType);
}

const std::string* GameResourcesDatabase::GetBuildingUpgradeIcon(Enums::BuildingUpgradeType upgradeType) {
    return FindInCatalogue(&GameCatalogue::buildingUpgradesIcons, upgradeType);
}

const std::string* GameResourcesDatabase::GetBuildingIcon(Enums::BuildingType buildingType) {
    return FindInCatalogue(&GameCatalogue::buildingIcons, buildingType);
}

const std::string* GameResourcesDatabase::GetItemFrameSprite(Enums::ItemGrade grade) {
    return FindInCatalogue(&GameCatalogue::itemsFrameSprites, grade);
}

const std::string& GameResourcesDatabase::GetEnemyIcon(Enums::EnemyUnitNames enemyUnitName) {
    static const std::string none;
    const std::string* icon = FindInCatalogue(&GameCatalogue::enemiesIcons, enemyUnitName);
    return icon == nullptr ? none : *icon;
}

const std::string* GameResourcesDatabase::GetBuildingIconByUnitType(Enums::UnitNames unitName) {
    // The training table is asked with Contains before it is indexed. A unit type that passes can
    // still yield nullptr when its building has no icon entry.
    if (!kUnitTrainingBuildings.Contains(unitName))
        return nullptr;
    return GetBuildingIcon(kUnitTrainingBuildings[unitName]);
}

const std::vector<const UnitCard*>& GameResourcesDatabase::GetAllUnitCards() {
    static const std::vector<const UnitCard*> none;
    const GameCatalogue* catalogue = InstalledCatalogue();
    return catalogue == nullptr ? none : catalogue->unitCards;
}

const std::vector<DailyReward>& GameResourcesDatabase::GetDailyRewards() {
    static const std::vector<DailyReward> none;
    const GameCatalogue* catalogue = InstalledCatalogue();
    return catalogue == nullptr ? none : catalogue->dailyRewards;
}

int GameResourcesDatabase::GetLevelsCount() {
    const GameCatalogue* catalogue = InstalledCatalogue();
    // This counts records and is not the highest level id: ids 1, 2 and 5 would give 3.
    return catalogue == nullptr ? 0 : static_cast<int>(catalogue->levelDataDictionary.size());
}

}  // namespace orc::game
