#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/ui/buildings/NewBuildingRow.h"
#include "tests/game/ui/LayoutChecks.h"
#include "tests/game/ui/buildings/BuildingWindowsTestSupport.h"

namespace orc::game {
namespace {

using testing::BuildingWindowsTest;
using testing::ExpectLinesFit;
using testing::ExpectTappableAndApart;
using testing::ExpectTextsReadableOnScreen;
using Unit = Enums::UnitNames;

// Both windows at their fullest on the smallest portrait phone they are made for.
class BuildingWindowsLayoutTest : public BuildingWindowsTest {
protected:
    // Every label of the window readable, on screen and its widest line fitting its width.
    void ExpectReadable(const GameObject& window) {
        EXPECT_GT(ExpectTextsReadableOnScreen(*window.GetComponentInParent<Canvas>()), 3);
        ExpectLinesFit(window);
    }
};

TEST_F(BuildingWindowsLayoutTest, TheBuildWindowWithEveryTypeFitsAPhone) {
    BuildWindow().SetUnlockedUnitsSource([] {
        return std::vector<Unit>{Unit::Priest,      Unit::Mage,      Unit::Infantry, Unit::Knight,
                                 Unit::Crossbowman, Unit::Swordsman, Unit::Archer};
    });
    // The dearest prices the window shows in a level: a fourth building of a type.
    SetWoodAndStone(100000, 100000);
    TapEmptySlot(1);
    SettleFades();
    ASSERT_EQ(BuildWindow().Rows().size(), 7u);
    BuildWindow().Rows().back()->BuildingWoodCostText()->SetText("<sprite name=\"Wood\"> 38.4k");
    BuildWindow().Rows().back()->BuildingStoneCostText()->SetText("<sprite name=\"Stone\"> 7680");
    ExpectTappableAndApart(BuildWindow().gameObject());
    ExpectReadable(BuildWindow().gameObject());
}

TEST_F(BuildingWindowsLayoutTest, TheUpgradeWindowFitsAPhone) {
    TapEmptySlot(1);
    SettleFades();
    Tap(BuildWindow().Rows().front()->BuildButton());
    SettleFades();
    TapBuilding(*Slot(1).GetBuilding());
    SettleFades();
    ASSERT_TRUE(UpgradeWindow().IsVisible());
    ExpectTappableAndApart(UpgradeWindow().gameObject());
    ExpectReadable(UpgradeWindow().gameObject());
}

}  // namespace
}  // namespace orc::game
