/*
 * Checks a single item: its stats at a level, the chance of an upgrade, the limit of ten, its
 * identifier and its way through a save. Upgrade draws and identifiers both come from the global
 * random source, so seeding it replays them, and the order in which they are taken matters. The
 * fixture removes the seed after each test so that it does not reach the next one. Items point to
 * their schema, so the schema is declared first and outlives them.
 */
#include "game/items/ItemInstance.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/base/Random.h"
#include "game/core/Randomizer.h"
#include "game/items/InventoryJSON.h"
#include "tests/game/items/ItemsTestSupport.h"

namespace orc::game {
namespace {

using namespace items_test;

class ItemInstanceTest : public ::testing::Test {
protected:
    void TearDown() override { RandomSource::Global().Unseed(); }
};

TEST_F(ItemInstanceTest, StatsGrowATenthPerLevelAndAreTruncated) {
    const EquippableItemSchema ten = MakeEquippable("Ten", Slot::Head, 10.0f);
    const EquippableItemSchema sevenAndAHalf = MakeEquippable("Seven", Slot::Head, 7.5f, 12.9f);
    struct Case {
        const EquippableItemSchema* schema;
        int level;
        Stat stat;
        int expected;
    };
    // The value is base x (1 + level / 10) with the fraction dropped: 10 x 1.5 = 15, and 7.5 x 1.3
    // = 9.75 gives 9. Level 0 leaves the base, so 12.9 gives 12. A stat the schema does not
    // provide is 0.
    const Case cases[] = {
        {&ten, 1, Stat::Health, 11},
        {&ten, 5, Stat::Health, 15},
        {&ten, 10, Stat::Health, 20},
        {&sevenAndAHalf, 3, Stat::Health, 9},     // 9.75
        {&sevenAndAHalf, 0, Stat::Strength, 12},  // 12.9
        {&ten, 5, Stat::Strength, 0},
        {&ten, 5, Stat::AttackSpeed, 0},
    };
    for (const Case& c : cases) {
        const ItemInstance item(c.schema, c.level);
        EXPECT_EQ(item.GetStat(c.stat), c.expected)
            << c.schema->name << " level " << c.level << " " << Enums::GetEnumName(c.stat);
    }
    FunctionalItemSchema scroll;
    EXPECT_EQ(ItemInstance(&scroll, 4).GetStat(Stat::Health), 0);
}

// The chance rule, checked against the very draw the attempt makes: the same seed replays it.
TEST_F(ItemInstanceTest, AnUpgradeSucceedsWhenTheDrawIsWithinTheLevelsChancePlusTheModifier) {
    const EquippableItemSchema schema = MakeEquippable("Cap", Slot::Head, 10.0f);
    struct Case {
        int level;
        float extra;
        float chance;
    };
    // The last column is the level's own chance plus the extra: at level 9, 0.01 + 0.15 = 0.16,
    // and at level 8, 0.05 + 0.15 = 0.2.
    const Case cases[] = {{1, 0.0f, 1.0f},  {2, 0.0f, 1.0f},   {5, 0.0f, 0.6f},
                          {9, 0.0f, 0.01f}, {9, 0.15f, 0.16f}, {8, 0.15f, 0.2f}};
    for (const Case& c : cases) {
        int successes = 0;
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            // Made before the seeding, because a new item draws its identifier from the same
            // source and would otherwise use up the number the attempt is compared with.
            ItemInstance item(&schema, c.level);
            RandomSource::Global().Seed(seed);
            const float roll = Randomizer::GetRandomNumber(0.0f, 1.0f);
            // Going back to the same seed lets Upgrade draw the number just seen. Another draw
            // inside Upgrade ahead of the roll would break the comparison.
            RandomSource::Global().Seed(seed);
            const bool upgraded = item.Upgrade(c.extra);
            // A roll equal to the chance succeeds, so a chance of 1 cannot fail even on a roll of
            // exactly 1.
            ASSERT_EQ(upgraded, roll <= c.chance) << "level " << c.level << " seed " << seed;
            EXPECT_EQ(item.lvl, upgraded ? c.level + 1 : c.level);
            successes += upgraded ? 1 : 0;
        }
        if (c.chance >= 1.0f) {
            EXPECT_EQ(successes, 400) << "level " << c.level;
        } else {
            // For a chance of 0.6 about 240 of 400 successes are expected, and 216 to 264 pass.
            // The seeds are fixed, so the count is the same on each run.
            EXPECT_NEAR(successes / 400.0, c.chance, 0.06) << "level " << c.level << " extra " << c.extra;
        }
    }
}

TEST_F(ItemInstanceTest, ALevelNeverPassesTen) {
    const EquippableItemSchema schema = MakeEquippable("Cap", Slot::Head, 10.0f);
    ItemInstance item(&schema, 9);
    // An extra of 1 lifts the chance above 1, so the first attempt succeeds and the loop body has
    // nothing to do. At level 10 the same extra no longer helps.
    while (!item.Upgrade(1.0f)) {
    }
    EXPECT_EQ(item.lvl, 10);
    EXPECT_FALSE(item.Upgrade(1.0f));
    EXPECT_EQ(item.lvl, 10);
}

TEST_F(ItemInstanceTest, IdentifiersAreRandomVersionFourAndReplayWithTheSeed) {
    // The fixed 4 is the version digit of a UUID, and 8, 9, a or b opens the group that carries
    // the variant.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string text = ItemInstance().GetItemID().ToString();
        ASSERT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);

    RandomSource::Global().Seed(42);
    const Uuid first = ItemInstance().GetItemID();
    RandomSource::Global().Seed(42);
    EXPECT_EQ(ItemInstance().GetItemID(), first);

    EXPECT_EQ(Uuid::Parse(first.ToString()), first);
    // Capital hex digits are accepted but written back in small letters, so the text can differ
    // from the input while the value is the same.
    EXPECT_EQ(Uuid::Parse("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D")->ToString(),
              "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    // Refused are an empty text, missing hyphens, a digit beyond f, an underscore in place of a
    // hyphen, and braces around the identifier.
    for (const char* bad :
         {"", "0a1b2c3d4e5f4a6b8c7d9e0f1a2b3c4d", "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4g",
          "0a1b2c3d-4e5f-4a6b-8c7d_9e0f1a2b3c4d", "{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4}"}) {
        EXPECT_FALSE(Uuid::Parse(bad).has_value()) << bad;
    }
}

TEST_F(ItemInstanceTest, SavingAndLoadingKeepsTheIdentifierLevelAndName) {
    GameCatalogue catalogue;
    const auto* bow = AddItem(catalogue, MakeEquippable("Short Bow", Slot::Weapon, 0.0f, 3.0f));
    Inventory inventory;
    const ItemInstance& item = inventory.AddItem(ItemInstance(bow, 7));
    EXPECT_EQ(ItemJSON(item).ToJson().dump(), R"({"itemSchemaName":"Short Bow","level":7,"itemID":")" +
                                                  item.GetItemID().ToString() + R"("})");

    // The record holds just the schema's name, so reading needs the catalogue to find the schema
    // again. The last check compares pointers: the loaded item must use the catalogue's own
    // schema, not a copy.
    const InventoryRead read = InventoryJSON::Read(inventory.ToJson(), catalogue.items);
    EXPECT_FALSE(read.damage.has_value());
    ASSERT_EQ(read.inventory.Items().size(), 1u);
    const ItemInstance& loaded = *read.inventory.Items().front();
    EXPECT_EQ(loaded.GetItemID(), item.GetItemID());
    EXPECT_EQ(loaded.lvl, 7);
    EXPECT_EQ(loaded.itemSchema, bow);
}

}  // namespace
}  // namespace orc::game
