// Both item windows at their fullest on the smallest portrait phone and in a landscape desktop
// window.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Screen.h"
#include "engine/ui/Canvas.h"
#include "tests/game/ui/LayoutChecks.h"
#include "tests/game/ui/items/ItemWindowsTestSupport.h"

namespace orc::game {
namespace {

using testing::ItemWindowsTest;
using testing::ScreenShape;
using Unit = Enums::UnitNames;

// The screen shape is the test parameter, so each test body runs once per shape and reads it
// through GetParam().
class ItemWindowsLayoutTest : public ItemWindowsTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    // Runs three checks over one window. The text check goes wider than the others: it takes the
    // whole parent canvas, and its result has to be above 3 for the helper to pass.
    void ExpectFits(const GameObject& window) {
        testing::ExpectTappableAndApart(window, GetParam());
        EXPECT_GT(testing::ExpectTextsReadableOnScreen(*window.GetComponentInParent<Canvas>(), GetParam()),
                  3);
        testing::ExpectLinesFit(window);
    }
    // The window's panel whole on the screen.
    void ExpectPanelOnScreen(const GameObject& window) {
        // The panel is looked up by its name, so renaming it in the scene fails here. The fatal
        // check leaves this helper but not the calling test, which carries on.
        const Transform* panel = window.transform().Find("Panel");
        ASSERT_NE(panel, nullptr);
        const UiRect rect = *RectTransform::Of(panel->gameObject()).ScreenRect();
        EXPECT_TRUE(testing::Inside(rect, GetParam().rect));
    }
};

TEST_P(ItemWindowsLayoutTest, TheInventoryWithASelectedItemAndAFullListFits) {
    // The screen takes its size from the far corner of the shape's rect and must be set before the
    // window opens and is laid out.
    ScopedScreen screen(static_cast<int>(GetParam().rect.max.x), static_cast<int>(GetParam().rect.max.y));
    Unlock(Unit::Archer);
    for (const auto* name : {"Long Bow", "Leather Cap", "Copper Ring"})
        Items().EquipItem(Unit::Archer, Give(name, 10));
    // Even turns give a bow and odd turns a ring, so four of each lie in the list besides the
    // equipped items.
    for (int i = 0; i < 8; ++i)
        Give(i % 2 == 0 ? "Long Bow" : "Copper Ring", 9);
    // Worn by another unit, this bow gives the Archer's list a row with the longest button
    // caption.
    Items().EquipItem(Unit::Crossbowman, Give("Hunting Bow", 7));
    Window().SetUpgradeItemWindowOpener([] {});
    OpenInventory();
    StepTo(Unit::Archer);
    driver.Frames(2);
    // The longest text the equip button shows.
    TapRow("Hunting Bow");
    // Guards the premise: with a shorter caption the layout checks below would pass without
    // testing the worst case.
    ASSERT_EQ(Window().EquipButton()->Label()->GetText(), "Equipped by other character");
    // TapRow may have left the list scrolled, so it goes back to the top and gets a frame before
    // anything is measured.
    Window().Scroll()->SetVerticalNormalizedPosition(1.0f);
    driver.Frames(1);
    ExpectPanelOnScreen(Window().gameObject());
    {
        SCOPED_TRACE("a row selected");
        ExpectFits(Window().gameObject());
    }
    // The Archer wears a Long Bow here, so tapping the slot selects a filled one and brings up the
    // unequip button.
    TapButton(Window().SlotUI(Enums::ItemSlots::Weapon)->SlotButton());
    ASSERT_TRUE(Window().UnequipButton()->gameObject().ActiveSelf());
    {
        SCOPED_TRACE("a slot selected");
        ExpectFits(Window().gameObject());
    }
}

TEST_P(ItemWindowsLayoutTest, EveryTabOfTheAlbumFits) {
    ScopedScreen screen(static_cast<int>(GetParam().rect.max.x), static_cast<int>(GetParam().rect.max.y));
    // One of each item and one card of each unit type, so no tab is measured with its entries
    // missing.
    for (const ItemSchema* item : GameResourcesDatabase::GetAllItems())
        Items().AddItem(ItemInstance(item, 1));
    for (const auto unit : Enums::GetEnumValues<Unit>())
        Cards().AddCards(unit, 1);
    OpenCollections();
    ExpectPanelOnScreen(Album().gameObject());
    for (const auto type : Enums::GetEnumValues<Enums::CollectionType>()) {
        SCOPED_TRACE(Enums::GetEnumName(type));
        Album().SwitchCollection(type);
        driver.Frames(1);
        ExpectFits(Album().gameObject());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ItemWindowsLayoutTest,
                         ::testing::Values(testing::kPhoneShape, testing::kLandscapeShape),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             // Builds the test name suffix from the size, so a shape reaching to
                             // 800 by 600 would be named 800x600. The names have to differ between
                             // shapes.
                             return std::to_string(static_cast<int>(info.param.rect.max.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.rect.max.y));
                         });

}  // namespace
}  // namespace orc::game
