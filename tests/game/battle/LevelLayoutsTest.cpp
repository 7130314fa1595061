// The authored level layouts: what the shipped file holds and how a broken one is refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "game/battle/LevelLayout.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "tests/support/DataFolderCopy.h"

namespace orc::game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The file that the broken cases edit, and also the name that each refusal message must contain.
const char* const kLayoutsFile = "level_layouts.json";

// Loads the shipped folder without installing it, so the tables in force stay as they are.
TEST(ShippedLevelLayoutsTest, EveryLevelHasALayoutThatCanBeWonAndFought) {
    const CatalogueLoadResult result = LoadGameCatalogue(DefaultDataDirectory());
    ASSERT_TRUE(result.Succeeded()) << result.error->Message();
    const GameCatalogue& catalogue = *result.catalogue;
    // Equal counts come first: the loop below walks the layouts only and would not notice a level
    // that has none.
    ASSERT_EQ(catalogue.levelLayouts.size(), catalogue.levelDataDictionary.size());
    for (const auto& [levelID, layout] : catalogue.levelLayouts) {
        SCOPED_TRACE("level " + std::to_string(levelID));
        EXPECT_EQ(layout.levelID, levelID);
        EXPECT_GE(layout.camps.size(), 2u);
        ASSERT_NE(layout.VictoryCamp(), nullptr);
        EXPECT_FALSE(layout.buildingSlots.empty());
        // The decisive camp is the one the level window names as the level's boss.
        const auto& bosses = layout.VictoryCamp()->mobs;
        EXPECT_NE(
            std::find(bosses.begin(), bosses.end(), catalogue.levelDifficultyData.at(levelID).enemyUnitName),
            bosses.end());
    }
    // The layouts are keyed by level ID, which starts at 1, not by the level index that starts at
    // 0.
    EXPECT_FALSE(catalogue.levelLayouts.at(1).introFlight.empty());
}

TEST(LevelLayoutGeometryTest, FootprintsCoverWhatTheyShowTurnedWithTheirObject) {
    ObstacleLayout box;
    box.position = {10, 0, 10};
    box.halfSizeX = 4;
    box.halfSizeZ = 1;
    // The box spans x 6 to 14 and z 9 to 11, so 13.9 on x is inside and 12 on z is outside.
    EXPECT_TRUE(box.Covers({13.9f, 0, 10}));
    EXPECT_FALSE(box.Covers({10, 0, 12}));
    // A quarter turn swaps the box's long side onto the z axis.
    box.yawDegrees = 90;
    // Now the box spans x 9 to 11 and z 6 to 14, and the same kind of points give the opposite
    // answers.
    EXPECT_FALSE(box.Covers({13.9f, 0, 10}));
    EXPECT_TRUE(box.Covers({10, 0, 13.9f}));
    ObstacleLayout circle;
    circle.shape = ObstacleLayout::Shape::Circle;
    circle.radius = 2;
    // The point is about 1.98 from the centre on the ground, within the radius of 2. Its height of
    // 5 does not count: a footprint is flat. The next point, at 1.5 and 1.5, is about 2.12 away
    // and outside.
    EXPECT_TRUE(circle.Covers({1.4f, 5, 1.4f}));
    EXPECT_FALSE(circle.Covers({1.5f, 0, 1.5f}));
    // Unlike the box, the rectangle takes full sizes: 10 by 4 reaches 5 along x and 2 along z from
    // the centre. A point exactly on the corner still counts as inside.
    const GroundRectLayout rect{{0, 0, 0}, 10, 4};
    EXPECT_TRUE(rect.Contains({5, 0, -2}));
    EXPECT_FALSE(rect.Contains({5.1f, 0, 0}));
}

// The shipped data with the layouts file open for changes.
class DataCopy : public test::DataFolderCopy {
public:
    using DataFolderCopy::DataFolderCopy;
    void EditLayouts(const std::function<void(json&)>& edit) const { Edit(kLayoutsFile, edit); }
};

// One way to break the file. The label also names the data copy and the test case, so it must be
// unique and hold only letters, digits and underscores, as GoogleTest demands of parameter names.
struct BrokenLayout {
    const char* label;
    std::function<void(json&)> edit;
    // The entry, the field and the problem the message must name.
    std::vector<std::string> expected;
};
// CTest lists each case by its label rather than by its bytes.
void PrintTo(const BrokenLayout& broken, std::ostream* out) {
    *out << broken.label;
}

// The document is an array with level 1 as its first entry. The entry is returned by reference, so
// that an edit through it changes the document itself.
json& Level1(json& document) {
    return document[0];
}

// Each case starts from the unbroken file and spoils one thing, so that the message can be pinned
// to that rule. The expected parts are looked up one by one, so their order and the words between
// them are free. The table is built on the first call and kept for the whole run.
const std::vector<BrokenLayout>& BrokenLayouts() {
    static const std::vector<BrokenLayout> cases = {
        {"SlotUsedTwice",
         [](json& d) { Level1(d)["buildingSlots"][1]["slotID"] = Level1(d)["buildingSlots"][0]["slotID"]; },
         {"[0] (levelID 1)", "field \"buildingSlots[1].slotID\"", "is used twice in this level"}},
        {"FarmOnABuildingSlotsNumber",
         [](json& d) { Level1(d)["farmSlot"]["slotID"] = Level1(d)["buildingSlots"][2]["slotID"]; },
         {"field \"farmSlot.slotID\"", "is already a building slot"}},
        {"NoDecisiveCamp",
         [](json& d) {
             // A camp without the field counts as not decisive, so erasing it everywhere leaves
             // none, and the message says "found 0".
             for (json& camp : Level1(d)["camps"])
                 camp.erase("decidesVictory");
         },
         {"field \"camps\"", "exactly one camp", "found 0"}},
        {"TwoDecisiveCamps", [](json& d) { Level1(d)["camps"][0]["decidesVictory"] = true; }, {"found 2"}},
        {"OneCampOnly",
         [](json& d) {
             // The camp that stays is the decisive one; with another, the rule of exactly one
             // decisive camp would be broken as well. It is copied out before the array is
             // overwritten, and the default of false covers camps that leave the field out.
             json& camps = Level1(d)["camps"];
             json decisive;
             for (const json& camp : camps) {
                 if (camp.value("decidesVictory", false))
                     decisive = camp;
             }
             camps = json::array({decisive});
         },
         {"field \"camps\"", "at least two enemy camps"}},
        {"UnknownMob",
         [](json& d) { Level1(d)["camps"][1]["mobs"][0] = "Troll"; },
         {"field \"camps[1].mobs[0]\"", "unknown EnemyUnitNames \"Troll\""}},
        {"MoreMinimumThanMaximum",
         [](json& d) {
             Level1(d)["camps"][0]["mobAmountMin"] = 6;
             Level1(d)["camps"][0]["mobAmountMax"] = 5;
         },
         {"field \"camps[0].mobAmountMax\"", "out of range"}},
        {"NoRespawnTime",
         [](json& d) { Level1(d)["camps"][0]["respawnTime"] = 0; },
         {"camps[0].respawnTime"}},
        {"CampOffTheGround",
         [](json& d) {
             Level1(d)["camps"][0]["position"] = {{"x", 500}, {"y", 0}, {"z", 0}};
         },
         {"field \"camps[0].position\"", "(500, 0, 0) lies off the ground"}},
        {"SpawnPointInsideARock",
         [](json& d) {
             // The new rock stands on the spawn point itself, which puts the point in its middle.
             // Its index depends on how many obstacles the level already has, so the expected text
             // ends at the bracket.
             json& level = Level1(d);
             level["obstacles"].push_back({{"position", level["mainSpawnPoint"]["position"]},
                                           {"box", {{"halfSizeX", 2}, {"halfSizeZ", 2}}}});
         },
         {"field \"mainSpawnPoint.position\"", "lies inside obstacles["}},
        {"CampOutsideTheWalkableGround",
         [](json& d) {
             // The only walkable rectangle left runs from -75 to -5 on both x and z, which leaves
             // the first camp outside.
             json& level = Level1(d);
             level["walkable"] = json::array(
                 {{{"center", {{"x", -40}, {"y", 0}, {"z", -40}}}, {"sizeX", 70}, {"sizeZ", 70}}});
         },
         {"field \"camps[0].position\"", "outside the walkable ground"}},
        {"WalkableBeyondTheGround",
         [](json& d) { Level1(d)["walkable"][0]["sizeX"] = 400; },
         {"field \"walkable[0]\"", "reaches beyond the ground"}},
        {"TwoFootprints",
         [](json& d) {
             // This works only while the first obstacle has a footprint other than a box: on a box
             // the edit would replace the footprint instead of adding a second one.
             Level1(d)["obstacles"][0]["box"] = {{"halfSizeX", 1}, {"halfSizeZ", 1}};
         },
         {"field \"obstacles[0]\"", "exactly one footprint"}},
        {"MisspeltField",
         [](json& d) { Level1(d)["camps"][0]["respawnTme"] = 30; },
         {"field \"camps[0].respawnTme\"", "unknown field"}},
        {"MissingField", [](json& d) { Level1(d).erase("quarry"); }, {"field \"quarry\"", "missing"}},
        {"NotTrueOrFalse",
         [](json& d) { Level1(d)["camps"][0]["immuneToSpells"] = "yes"; },
         {"field \"camps[0].immuneToSpells\"", "expected true or false"}},
        {"LayoutOfNoLevel",
         [](json& d) {
             // The copy is made first, since appending can move the array's entries. All but its
             // number is valid, so only the missing level can be at fault.
             json extra = d.back();
             extra["levelID"] = 99;
             d.push_back(extra);
         },
         {"(levelID 99)", "no level 99 in levels.json"}},
        {"LevelWithoutLayout",
         [](json& d) { d.erase(d.size() - 1); },
         {"field \"levelID\"", "no layout for level"}},
        {"LevelTwice",
         [](json& d) { d[1]["levelID"] = 1; },
         {"[1] (levelID 1)", "is already used by entry [0]"}},
        {"IntroWithoutStops", [](json& d) { Level1(d)["introFlight"] = json::array(); }, {"introFlight"}},
    };
    return cases;
}

class BrokenLevelLayoutsTest : public ::testing::TestWithParam<BrokenLayout> {};

// Loads the copy twice, once whole and once broken, and compares the installed tables before and
// after the second load.
TEST_P(BrokenLevelLayoutsTest, IsRefusedWithItsPlaceNamedAndNothingInstalled) {
    const BrokenLayout& broken = GetParam();
    DataCopy data(broken.label);
    // The tables in force are taken out and kept here, to be handed back in the last line.
    auto previous = GameResourcesDatabase::Uninstall();
    // This load shows that a later refusal comes from the edit alone, and it installs the tables
    // that must survive that refusal.
    ASSERT_EQ(GameResourcesDatabase::LoadAndInstall(data.Path()), std::nullopt) << "the unbroken copy loads";
    const GameResourcesDatabase* good = GameResourcesDatabase::Current();

    data.EditLayouts(broken.edit);
    ScopedLogCapture log;
    const auto error = GameResourcesDatabase::LoadAndInstall(data.Path());
    ASSERT_TRUE(error.has_value());
    const std::string message = error->Message();
    EXPECT_NE(message.find(kLayoutsFile), std::string::npos) << message;
    for (const std::string& part : broken.expected)
        EXPECT_NE(message.find(part), std::string::npos) << message;
    // The good tables stay in force: nothing of the broken file was taken in.
    EXPECT_EQ(GameResourcesDatabase::Current(), good);
    GameResourcesDatabase::Install(std::move(previous));
}

// The label becomes the end of the test's name, so a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenLevelLayoutsTest, ::testing::ValuesIn(BrokenLayouts()),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace orc::game
