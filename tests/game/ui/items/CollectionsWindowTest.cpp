// The collections album in the real game scene on a phone, opened from the bottom bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/ui/items/ItemWindowsTestSupport.h"

namespace orc::game {
namespace {

using testing::ItemWindowsTest;
using Type = Enums::CollectionType;
using Unit = Enums::UnitNames;

class CollectionsWindowTest : public ItemWindowsTest {
protected:
    // Each shown tile's name as a reader sees it (line breaks as spaces), "" for a locked one.
    std::vector<std::string> TileNames() {
        // Locked tiles stay in the list as empty strings, so positions match the shown tiles and
        // counting the empty strings counts the locks.
        std::vector<std::string> names;
        for (const CollectionItemTile* tile : Album().ShownTiles()) {
            std::string name = tile->IsFilled() ? tile->DescText()->GetText() : "";
            std::replace(name.begin(), name.end(), '\n', ' ');
            names.push_back(name);
        }
        return names;
    }
    void TapTab(Type type) { TapButton(Album().TabButton(type)); }
};

TEST_F(CollectionsWindowTest, TheItemsTabCountsDistinctNamesUpToTheCataloguesSize) {
    // Three Leather Caps and one scroll are four items but only two names, so two tiles are filled
    // and the rest of the catalogue stays locked.
    Give("Leather Cap");
    Give("Leather Cap", 4);
    Give("Upgrade Scroll");
    Give("Leather Cap", 2);
    OpenCollections();
    ASSERT_TRUE(Album().IsVisible()) << "the bottom bar's Collection button opens the album";
    TapTab(Type::Items);
    const std::vector<std::string> names = TileNames();
    // An ASSERT, because the first two names and the third tile are read by index below.
    ASSERT_EQ(names.size(), GameResourcesDatabase::GetAllItems().size());
    EXPECT_EQ(names[0], "Leather Cap");
    EXPECT_EQ(names[1], "Upgrade Scroll");
    EXPECT_EQ(std::count(names.begin(), names.end(), ""), static_cast<long>(names.size()) - 2);
    const CollectionItemTile& filled = *Album().ShownTiles()[0];
    EXPECT_EQ(filled.Icon()->Sprite(), "Items/Leather Cap");
    EXPECT_TRUE(filled.Icon()->gameObject().ActiveSelf());
    const CollectionItemTile& locked = *Album().ShownTiles()[2];
    EXPECT_TRUE(locked.InactivePanel()->ActiveSelf());
    EXPECT_FALSE(locked.Icon()->gameObject().ActiveSelf()) << "no picture left over under the lock";
}

TEST_F(CollectionsWindowTest, TheEnemiesTabShowsEveryMobWithItsNameSplitIntoWords) {
    OpenCollections();
    TapTab(Type::Enemies);
    // Nothing is given or fought beforehand: every enemy tile is filled from the start.
    EXPECT_EQ(TileNames(),
              (std::vector<std::string>{"Orc Archer", "Orc Heavy Infantry", "Orc Heavy Infantry Boss",
                                        "Orc Light Cavalry", "Orc Spearman"}));
    EXPECT_EQ(Album().ShownTiles()[2]->Icon()->Sprite(), "Icons/Enemies/OrcHeavyInfantryBoss");
    // The long name keeps to its tile on two lines.
    EXPECT_EQ(Album().ShownTiles()[2]->DescText()->GetText(), "Orc Heavy\nInfantry Boss");
    // The long name breaks into lines of 9 and 13 characters, since "Orc Heavy Infantry" alone has
    // 18. "Orc Archer" has 10, fits the limit of 14 and stays whole.
    EXPECT_EQ(CollectionItemTile::FitName("Orc Archer", 14), "Orc Archer");
}

TEST_F(CollectionsWindowTest, TheUnitsTabHasSixteenTilesWithTheVisibleCardsFirst) {
    // Cards are given for Priest and Archer only, so the Swordsman must be visible without any.
    // Giving the Priest first does not put the Archer second: the Swordsman stands between them,
    // and the other 13 tiles are locked.
    Cards().AddCards(Unit::Priest, 1);
    Cards().AddCards(Unit::Archer, 1);
    OpenCollections();
    ASSERT_EQ(Album().CurrentCollectionType(), Type::Units);
    std::vector<std::string> expected(16, "");
    expected[0] = "Priest";
    expected[1] = "Swordsman";
    expected[2] = "Archer";
    EXPECT_EQ(TileNames(), expected);
    EXPECT_EQ(Album().ShownTiles()[0]->Icon()->Sprite(), "Cards/Priest");
}

TEST_F(CollectionsWindowTest, OnlyAChangeOfTabIsCountedAndTheCurrentTabCannotBePressed) {
    OpenCollections();
    for (const auto type : Enums::GetEnumValues<Type>())
        EXPECT_EQ(Album().TabButton(type)->Label()->GetText(), Enums::GetEnumName(type));
    EXPECT_FALSE(Album().TabButton(Type::Units)->Group().Interactable());
    EXPECT_TRUE(Album().TabButton(Type::Enemies)->Group().Interactable());
    std::size_t first = events.size();
    // Called directly, because the button of the shown tab cannot be pressed.
    Album().SwitchCollection(Type::Units);
    EXPECT_TRUE(EventsFrom(first).empty()) << "pressing the current tab changes nothing";
    EXPECT_EQ(Album().ShownTiles().size(), 16u);

    TapTab(Type::Enemies);
    // The mark from before the direct call still serves, as that call recorded nothing.
    EXPECT_EQ(EventsFrom(first), (std::vector<std::string>{"button_clicked click_action=select_collection"}));
    EXPECT_EQ(Album().ShownTiles().size(), 5u);
    EXPECT_FALSE(Album().TabButton(Type::Enemies)->Group().Interactable());
    EXPECT_TRUE(Album().TabButton(Type::Units)->Group().Interactable());

    // The album keeps its tab between openings.
    TapButton(Album().CloseButton());
    // Marked again after closing, so that tap is not counted. Coming back to the kept tab is no
    // change of tab: only the opening is recorded, without a select_collection.
    first = events.size();
    OpenCollections();
    EXPECT_EQ(Album().CurrentCollectionType(), Type::Enemies);
    EXPECT_EQ(EventsFrom(first), (std::vector<std::string>{"button_clicked click_action=show_collection"}));
}

}  // namespace
}  // namespace orc::game
