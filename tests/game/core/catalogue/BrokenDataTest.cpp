#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "tests/support/DataFolderCopy.h"

namespace orc::game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using test::DataFolderCopy;

struct BrokenCase {
    const char* label;
    const char* file;
    std::function<void(const DataFolderCopy&)> breakData;
    // Parts the message must hold: the file, the entry, the field and the problem.
    std::vector<std::string> expected;
};
// CTest lists each case by its label rather than by its bytes.
void PrintTo(const BrokenCase& broken, std::ostream* out) {
    *out << broken.label;
}

void EditFile(const DataFolderCopy& data, const char* file, std::function<void(json&)> edit) {
    data.Edit(file, edit);
}

const std::vector<BrokenCase>& Cases() {
    static const std::vector<BrokenCase> cases = {
        {"MissingFile",
         "items.json",
         [](const DataFolderCopy& d) { fs::remove(d.Path() / "items.json"); },
         {"items.json: file not found"}},
        {"InvalidJson",
         "levels.json",
         [](const DataFolderCopy& d) { d.WriteText("levels.json", "[\n  {\"levelID\": 1,,\n"); },
         {"levels.json: not valid JSON", "line 2"}},
        {"MissingField",
         "items.json",
         [](const DataFolderCopy& d) { EditFile(d, "items.json", [](json& j) { j[4].erase("grade"); }); },
         {"items.json, entry [4] (name \"Leather Cap\"), field \"grade\": missing"}},
        {"WrongType",
         "player_units_base_stats.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "player_units_base_stats.json",
                      [](json& j) { j[1]["BaseStats"]["Health"] = "lots"; });
         },
         {"entry [1] (unitName \"Swordsman\"), field \"BaseStats.Health\": expected a number, found a text"}},
        {"UnknownEnumName",
         "items.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "items.json", [](json& j) { j[3]["grade"] = "Mythic"; });
         },
         {"entry [3] (name \"Short Bow\"), field \"grade\": unknown ItemGrade \"Mythic\""}},
        {"DuplicateID",
         "unit_cards.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "unit_cards.json", [](json& j) { j[2]["unitName"] = "Archer"; });
         },
         {"entry [2] (unitName \"Archer\"), field \"unitName\": \"Archer\" is already used by entry [0]"}},
        {"DuplicateMember",
         "enemy_units_base_stats.json",
         [](const DataFolderCopy& d) {
             std::string text = d.ReadText("enemy_units_base_stats.json");
             const auto at = text.find("\"Strength\"", text.find("OrcHeavyInfantry\""));
             d.WriteText("enemy_units_base_stats.json", text.insert(at, "\"Health\": 5, "));
         },
         {"entry [1], field \"BaseStats.Health\": member \"Health\" appears more than once"}},
        {"OutOfRange",
         "buildings.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "buildings.json", [](json& j) { j[0]["spawner"]["baseRespawnTime"] = 0; });
         },
         {"entry [0] (buildingType \"Archery\"), field \"spawner.baseRespawnTime\": 0 is out of range"}},
        {"UnknownReference",
         "levels.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "levels.json", [](json& j) { j[1]["availableItems"][2] = "Excalibur"; });
         },
         {"entry [1] (levelID 2), field \"availableItems[2]\": no item named \"Excalibur\""}},
        {"MisspeltField",
         "levels.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "levels.json", [](json& j) { j[0]["pathAnimTme"] = 3; });
         },
         {"entry [0] (levelID 1), field \"pathAnimTme\": unknown field"}},
        {"TypeWithoutEntry",
         "player_units_base_stats.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "player_units_base_stats.json", [](json& j) { j.erase(j.size() - 1); });
         },
         {"field \"unitName\": no entry for UnitNames \"Priest\""}},
        {"LevelWithoutDifficulty",
         "levels_difficulty.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "levels_difficulty.json", [](json& j) { j.erase(j.size() - 1); });
         },
         {"levels_difficulty.json, field \"levelID\": no entry for level"}},
        {"RewardOfWrongKind",
         "daily_rewards.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "daily_rewards.json", [](json& j) { j[0]["unitCard"] = "Knight"; });
         },
         {"entry [0] (rewardID \"Day 1\"), field \"unitCard\": not used by a Gold reward"}},
        // Resource names: each must name a template, picture or model that exists.
        {"UnknownSpawnerTemplate",
         "buildings.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "buildings.json", [](json& j) { j[0]["spawner"]["unitTemplate"] = "Bogus"; });
         },
         {"entry [0] (buildingType \"Archery\"), field \"spawner.unitTemplate\": no unit template named "
          "\"Bogus\""}},
        {"UnknownCardUnitTemplate",
         "unit_cards.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "unit_cards.json", [](json& j) { j[1]["unitTemplate"] = "Units/Dragon"; });
         },
         {"entry [1] (unitName \"Swordsman\"), field \"unitTemplate\": no unit template named "
          "\"Units/Dragon\""}},
        {"UnknownCardBuildingTemplate",
         "unit_cards.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "unit_cards.json", [](json& j) { j[0]["buildingTemplate"] = "Buildings/Archer"; });
         },
         {"unit_cards.json, entry [0] (unitName \"Archer\"), field \"buildingTemplate\": no building "
          "template "
          "named \"Buildings/Archer\" in buildings.json"}},
        {"SharedBuildingTemplate",
         "buildings.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "buildings.json", [](json& j) { j[1]["template"] = j[0]["template"]; });
         },
         {"entry [1] (buildingType \"Barracks\"), field \"template\": \"Buildings/Archery\" is already the "
          "template of Archery"}},
        {"UnknownCardSprite",
         "unit_cards.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "unit_cards.json", [](json& j) { j[0]["sprite"] = "Cards/Dragon"; });
         },
         {"entry [0] (unitName \"Archer\"), field \"sprite\": no picture named \"Cards/Dragon\""}},
        {"UnknownIcon",
         "icons.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "icons.json", [](json& j) { j["statsIcons"]["Health"] = "Icons/Stats/Helth"; });
         },
         {"icons.json", "statsIcons", "Health", "no picture named \"Icons/Stats/Helth\""}},
        {"UnknownItemIcon",
         "items.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "items.json", [](json& j) { j[3]["icon"] = "ShortBow"; });
         },
         {"entry [3] (name \"Short Bow\"), field \"icon\": no picture named \"ShortBow\""}},
        {"UnknownRewardIcon",
         "daily_rewards.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "daily_rewards.json", [](json& j) { j[0]["icon"] = "Icons/Rewards/Diamonds"; });
         },
         {"entry [0] (rewardID \"Day 1\"), field \"icon\": no picture named \"Icons/Rewards/Diamonds\""}},
        {"UnknownSceneryLook",
         "level_layouts.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "level_layouts.json", [](json& j) { j[0]["scenery"][0]["look"] = "prop.palm"; });
         },
         {"entry [0] (levelID 1), field \"scenery[0].look\": no look named \"prop.palm\""}},
        {"UnknownObstacleLook",
         "level_layouts.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "level_layouts.json", [](json& j) { j[0]["obstacles"][0]["look"] = "tree"; });
         },
         {"entry [0] (levelID 1), field \"obstacles[0].look\": no look named \"tree\""}},
        // The shop: a category holds one kind of card, a card sells for another resource, each
        // chest kind appears once.
        {"ShopCategoryWithBothKindsOfCards",
         "shop.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "shop.json", [](json& j) { j[0]["resourceCards"] = j[1]["resourceCards"]; });
         },
         {"shop.json, entry [0] (categoryName \"Chests\"): needs either \"chestCards\" or "
          "\"resourceCards\", not both"}},
        {"ShopCardPaidWithWhatItSells",
         "shop.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "shop.json",
                      [](json& j) { j[1]["resourceCards"][0]["cost"]["resourceType"] = "Wood"; });
         },
         {"entry [1] (categoryName \"Resources\"), field \"resourceCards[0].cost.resourceType\": is the "
          "resource the card sells"}},
        {"ShopCardWithoutAmount",
         "shop.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "shop.json", [](json& j) { j[1]["resourceCards"][1]["resource"]["amount"] = 0; });
         },
         {"entry [1] (categoryName \"Resources\"), field \"resourceCards[1].resource.amount\""}},
        {"ShopChestKindTwice",
         "shop.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "shop.json", [](json& j) { j[0]["chestCards"][2]["lootBoxType"] = "Free"; });
         },
         {"entry [0] (categoryName \"Chests\"), field \"chestCards[2].lootBoxType\": \"Free\" is already "
          "used"}},
        {"UnknownShopChestPicture",
         "shop.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "shop.json", [](json& j) { j[0]["chestCards"][0]["icon"] = "Icons/Chests/Gold"; });
         },
         {"field \"chestCards[0].icon\": no picture named \"Icons/Chests/Gold\""}},
        {"ShopCardWithUnknownField",
         "shop.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "shop.json", [](json& j) { j[0]["chestCards"][1]["titel"] = "Bonus"; });
         },
         {"field \"chestCards[1].titel\""}},
        {"EmptyShopCardTitle",
         "shop.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "shop.json", [](json& j) { j[0]["chestCards"][1]["title"] = ""; });
         },
         {"field \"chestCards[1].title\": must not be empty"}},
        {"NumberTooLargeForAnyField",
         "levels.json",
         [](const DataFolderCopy& d) {
             std::string text = d.ReadText("levels.json");
             text.replace(text.find("\"startWood\": 450"), 17, "\"startWood\": 1e400");
             d.WriteText("levels.json", text);
         },
         {"levels.json, entry [0], field \"startWood\": 1e400 is too large"}},
        {"NumberTooLargeInAList",
         "levels.json",
         [](const DataFolderCopy& d) {
             std::string text = d.ReadText("levels.json");
             text.replace(text.find("\"startStone\""), 0, "\"extra\": [1, -1e999], ");
             d.WriteText("levels.json", text);
         },
         {"levels.json, entry [0], field \"extra[1]\": -1e999 is too large"}},
        {"LinkThatIsNoWebAddress",
         "links.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "links.json", [](json& j) { j["storePage"] = "file:///etc/passwd"; });
         },
         {"field \"storePage\"", "is not a plain https:// address"}},
        {"LinkWithASpace",
         "links.json",
         [](const DataFolderCopy& d) {
             EditFile(d, "links.json", [](json& j) { j["communityPage"] = "https://x.org/a --help"; });
         },
         {"field \"communityPage\"", "is not a plain https:// address"}},
    };
    return cases;
}

class BrokenDataTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    void SetUp() override { previous_ = GameResourcesDatabase::Uninstall(); }
    void TearDown() override { GameResourcesDatabase::Install(std::move(previous_)); }

private:
    std::unique_ptr<GameResourcesDatabase> previous_;
};

TEST_P(BrokenDataTest, FailsWithOneMessageAndKeepsTheInstalledCatalogue) {
    const BrokenCase& broken = GetParam();
    DataFolderCopy data(broken.label);
    ASSERT_EQ(GameResourcesDatabase::LoadAndInstall(data.Path()), std::nullopt)
        << "the unbroken copy must load";
    const GameResourcesDatabase* installed = GameResourcesDatabase::Current();
    const std::size_t itemCount = GameResourcesDatabase::GetAllItems().size();

    broken.breakData(data);
    ScopedLogCapture log;
    const auto error = GameResourcesDatabase::LoadAndInstall(data.Path());

    ASSERT_TRUE(error.has_value());
    const std::string message = error->Message();
    EXPECT_NE(error->file.find(broken.file), std::string::npos) << message;
    for (const std::string& part : broken.expected)
        EXPECT_NE(message.find(part), std::string::npos) << "expected \"" << part << "\" in: " << message;
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(log->Contains(message));

    EXPECT_EQ(GameResourcesDatabase::Current(), installed);
    EXPECT_EQ(GameResourcesDatabase::GetAllItems().size(), itemCount);
    EXPECT_NE(GameResourcesDatabase::GetLevelData(1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachKindOfFault, BrokenDataTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.label; });

TEST(CatalogueLoaderTest, AMissingFolderFailsWithoutACatalogue) {
    const CatalogueLoadResult result =
        LoadGameCatalogue(fs::temp_directory_path() / "orc_no_such_data_folder");
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.catalogue, nullptr);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_NE(result.error->Message().find("file not found"), std::string::npos);
}

}  // namespace
}  // namespace orc::game
