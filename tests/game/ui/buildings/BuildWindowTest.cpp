/*
 * Drives the build window the way a player does: a tap on an empty slot opens it, its rows list
 * the building types that can be built, and a row's button pays and puts the building on that
 * slot. The tests read the outcome back from the rows, the wallet, the slots and the logged
 * events. The window has to be closed before another slot is tapped, since an open one catches the
 * taps around it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/buildings/BuildingManager.h"
#include "game/ui/buildings/NewBuildingRow.h"
#include "game/ui/buildings/NewBuildingWindow.h"
#include "tests/game/ui/buildings/BuildingWindowsTestSupport.h"

namespace orc::game {
namespace {

using testing::BuildingWindowsTest;
using Type = Enums::BuildingType;
using Unit = Enums::UnitNames;

class BuildWindowTest : public BuildingWindowsTest {
protected:
    // Rows are kept between openings, so hidden ones have to be filtered out here.
    std::vector<NewBuildingRow*> ShownRows() {
        std::vector<NewBuildingRow*> shown;
        for (const auto& row : BuildWindow().Rows()) {
            if (row && row->gameObject().ActiveInHierarchy())
                shown.push_back(row.Get());
        }
        return shown;
    }
    // Throws because a fatal gtest assertion needs a function returning void; the exception still
    // fails the test, and front() is not reached with an empty list.
    NewBuildingRow& OnlyRow() {
        const auto shown = ShownRows();
        if (shown.size() != 1)
            throw std::runtime_error(std::to_string(shown.size()) + " rows shown instead of one");
        return *shown.front();
    }
};

TEST_F(BuildWindowTest, TappingAnEmptySlotListsTheUnlockedTypesWithTheirPrices) {
    // A new game has only the Swordsman, so only the Barracks can be built.
    TapEmptySlot(1);
    SettleFades();
    ASSERT_TRUE(BuildWindow().IsVisible());
    EXPECT_EQ(BuildWindow().CurrentBuildingSlot(), EmptySlotObject(1));
    NewBuildingRow& row = OnlyRow();
    EXPECT_EQ(row.BuildingType(), Type::Barracks);
    EXPECT_EQ(row.BuildingNameText()->GetText(), "Barracks");
    EXPECT_EQ(row.BuildingWoodCostText()->GetText(), "<sprite name=\"Wood\"> 75");
    EXPECT_EQ(row.BuildingStoneCostText()->GetText(), "<sprite name=\"Stone\"> 15");
    EXPECT_TRUE(row.BuildButton()->GetButton()->IsInteractable());

    // Rows follow the unlocked types in their order; opening again makes no new rows, and rows
    // beyond the types unlocked stay hidden.
    BuildWindow().CloseWindow();
    SettleFades();
    BuildWindow().SetUnlockedUnitsSource([] {
        return std::vector<Unit>{Unit::Mage, Unit::Swordsman, Unit::Archer};
    });
    // The second opening would raise the row count above 3 if rows were made anew instead of
    // reused.
    for (int opening = 0; opening < 2; ++opening) {
        TapEmptySlot(2);
        SettleFades();
        std::vector<std::string> names;
        for (NewBuildingRow* shown : ShownRows())
            names.push_back(shown->BuildingNameText()->GetText());
        EXPECT_EQ(names, (std::vector<std::string>{"Mage Tower", "Barracks", "Archery"}));
        EXPECT_EQ(BuildWindow().Rows().size(), 3u);
        BuildWindow().CloseWindow();
        SettleFades();
    }
    BuildWindow().SetUnlockedUnitsSource([] { return std::vector<Unit>{Unit::Knight}; });
    TapEmptySlot(3);
    SettleFades();
    EXPECT_EQ(OnlyRow().BuildingNameText()->GetText(), "Stables");
    // Two of the three rows are hidden now, not destroyed.
    EXPECT_EQ(BuildWindow().Rows().size(), 3u);
    EXPECT_EQ(BuildWindow().CurrentBuildingSlot(), EmptySlotObject(3));
}

TEST_F(BuildWindowTest, PressingBuildPaysBuildsOnTheTappedSlotAndCloses) {
    TapEmptySlot(2);
    SettleFades();
    const std::size_t firstEvent = events.size();
    Tap(OnlyRow().BuildButton());
    driver.Frames(1);

    UpgradeableBuilding* built = Slot(2).GetBuilding();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->BuildingType(), Type::Barracks);
    // EmptySlotObject skips an object as soon as its destruction is requested, so this does not
    // depend on when it is really removed.
    EXPECT_EQ(EmptySlotObject(2), nullptr);
    EXPECT_NE(EmptySlotObject(1), nullptr);
    EXPECT_EQ(Amount(Enums::ResourceType::Wood), 450 - 75);
    EXPECT_EQ(Amount(Enums::ResourceType::Stone), 120 - 15);
    EXPECT_EQ(Hub()->GetBuildingsCount(), 1);
    EXPECT_EQ(EventsFrom(firstEvent),
              (std::vector<std::string>{"button_clicked click_action=build_building"}));
    // The window already counts as closed before its fade has run; its object is checked for being
    // inactive only afterwards.
    EXPECT_FALSE(BuildWindow().IsOpen());
    SettleFades();
    EXPECT_FALSE(BuildWindow().gameObject().ActiveSelf());

    // The second Barracks costs eight times as much.
    TapEmptySlot(1);
    SettleFades();
    // Eight times 75 and 15. The 375 Wood left cannot pay this, yet the row is still listed.
    EXPECT_EQ(OnlyRow().BuildingWoodCostText()->GetText(), "<sprite name=\"Wood\"> 600");
    EXPECT_EQ(OnlyRow().BuildingStoneCostText()->GetText(), "<sprite name=\"Stone\"> 120");
}

TEST_F(BuildWindowTest, TheBuildButtonIsOnlyAvailableWhileTheWalletCanPay) {
    struct Case {
        int wood, stone;
        bool available;
    };
    // Being one short of either price disables the button, while exactly 75 and 15 is enough to
    // enable it.
    for (const Case c : {Case{74, 15, false}, Case{75, 14, false}, Case{75, 15, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.wood) + " wood, " + std::to_string(c.stone) + " stone");
        SetWoodAndStone(c.wood, c.stone);
        TapEmptySlot(1);
        SettleFades();
        ButtonWithText& build = *OnlyRow().BuildButton();
        EXPECT_EQ(build.GetButton()->IsInteractable(), c.available);
        EXPECT_FLOAT_EQ(build.Group().Alpha(), c.available ? 1.0f : 0.65f);
        BuildWindow().CloseWindow();
        SettleFades();
    }

    // Short of Wood: the press builds nothing; the button comes alive the moment the Wood is there.
    SetWoodAndStone(70, 100);
    TapEmptySlot(1);
    SettleFades();
    ButtonWithText& build = *OnlyRow().BuildButton();
    // Tap checks only that the button is on screen, so tapping a disabled one passes and its lack
    // of effect is what gets tested.
    Tap(&build);
    driver.Frames(1);
    EXPECT_EQ(Slot(1).GetBuilding(), nullptr);
    EXPECT_EQ(Amount(Enums::ResourceType::Wood), 70);
    EXPECT_TRUE(BuildWindow().IsOpen());
    // Brings the Wood to exactly 75. No frame runs and the window is not reopened before the
    // check, so the button has to react to the change itself.
    Hub()->AddResource(Enums::ResourceType::Wood, 5);
    EXPECT_TRUE(build.GetButton()->IsInteractable());
    Tap(&build);
    driver.Frames(1);
    ASSERT_NE(Slot(1).GetBuilding(), nullptr);
    EXPECT_EQ(Amount(Enums::ResourceType::Wood), 0);
    EXPECT_EQ(Amount(Enums::ResourceType::Stone), 85);
}

// No kingdom object is set as tapped here, so the world picker finds nothing and only the
// interface can respond to the tap.
TEST_F(BuildWindowTest, ATapAroundTheWindowClosesItWithoutBuilding) {
    TapEmptySlot(1);
    SettleFades();
    // The middle of the screen is covered by the window's panel; its lower edge is not.
    world.System<EventSystem>().Tap({270, 20});
    SettleFades();
    EXPECT_FALSE(BuildWindow().IsOpen());
    EXPECT_NE(EmptySlotObject(1), nullptr);
    EXPECT_EQ(Amount(Enums::ResourceType::Wood), 450);
}

}  // namespace
}  // namespace orc::game
