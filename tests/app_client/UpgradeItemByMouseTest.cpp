// Item upgrading in the window with the mouse, as a person would do it: from the inventory, the
// item and a scroll chosen through the selection list (a long one, turned with the wheel), the
// upgrade pressed and its result acknowledged. The items a campaign would bring come from the
// developer commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/client/GameSprites.h"
#include "engine/ui/Image.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalControl.h"
#include "game/items/Inventory.h"
#include "game/items/SelectItemRowUI.h"
#include "game/items/SelectItemSlotUI.h"
#include "game/items/SelectItemWindow.h"
#include "game/items/UpgradeItemWindow.h"
#include "game/ui/BottomBar.h"
#include "game/ui/OKPopupWindow.h"
#include "game/ui/dev/DeveloperCommands.h"
#include "game/ui/items/InventoryWindow.h"
#include "tests/support/client/ByMouseTest.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {
namespace {

using game::Enums;
using SlotType = Enums::UpgradeSlotType;

using UpgradeItemByMouseTest = ByMouseTest;

// Every picture shown under `root` is one the client paints.
void ExpectEveryPicturePainted(const GameObject& root) {
    const std::vector<std::string> painted = GameSpriteNames();
    for (const Image* image : root.GetComponentsInChildren<Image>()) {
        if (!image->gameObject().ActiveInHierarchy() || image->Sprite().empty())
            continue;
        EXPECT_NE(std::find(painted.begin(), painted.end(), image->Sprite()), painted.end())
            << image->gameObject().Name() << " shows \"" << image->Sprite() << "\", which nothing paints";
    }
}

TEST_P(UpgradeItemByMouseTest, UpgradeABowWithAScrollChosenFromALongList) {
    game::Inventory& inventory = *game::GlobalControl::Instance()->GetInventory();
    ASSERT_TRUE(game::DeveloperCommands::AddItem("Short Bow", 2).done);
    const game::ItemInstance& bow = *inventory.Items().back();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(game::DeveloperCommands::AddFunctionalItems().done);
    // The way a player comes: the bottom bar's Inventory, then the inventory's upgrade button.
    ClickAndSettle(game::BottomBar::Instance()->OpenInventoryButton());
    auto& inventoryWindow = *game::InventoryWindow::Instance();
    ASSERT_TRUE(inventoryWindow.IsVisible());
    ClickAndSettle(inventoryWindow.UpgradeItemButton());
    auto& window = *game::UpgradeItemWindow::Instance();
    auto& list = *game::SelectItemWindow::Instance();
    ASSERT_TRUE(window.IsVisible());
    Look("upgrade-window-empty");

    ClickAndSettle(window.Slot(SlotType::Item)->SelectButton());
    ASSERT_TRUE(list.IsVisible()) << "a click on the item place opens the list";
    ASSERT_EQ(list.ShownRows().size(), 1u);
    Look("select-item-list");
    ExpectEveryPicturePainted(list.gameObject());
    ClickAndSettle(list.ShownRows().front()->SelectItemButton());
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(window.Slot(SlotType::Item)->CurrentItem(), &bow);

    // Four scrolls, four modifiers and four stones: the materials list of the stones runs past
    // the view of the landscape window, so the wheel brings its last row up.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(game::DeveloperCommands::AddItem("Upgrade Stone").done);
    ClickAndSettle(window.Slot(SlotType::UpgradeStone)->SelectButton());
    ASSERT_TRUE(list.IsVisible());
    ASSERT_EQ(list.ShownRows().size(), 10u);
    const UiRect view = *list.ItemList()->Viewport()->ScreenRect();
    game::SelectItemRowUI& last = *list.ShownRows().back();
    const float lastBefore = RectTransform::Of(last.gameObject()).ScreenRect()->min.y;
    EXPECT_LT(lastBefore, view.min.y) << "the last stone starts out of view";
    SdlPointer(*harness).Wheel(view.Center(), -20);
    const UiRect lastAfter = *RectTransform::Of(last.gameObject()).ScreenRect();
    EXPECT_GE(lastAfter.min.y, view.min.y - 1) << "the wheel scrolled the list to its end";
    Look("select-item-list-scrolled");
    ClickAndSettle(last.SelectItemButton());
    EXPECT_NE(window.Slot(SlotType::UpgradeStone)->CurrentItem(), nullptr);

    ClickAndSettle(window.Slot(SlotType::UpgradeScroll)->SelectButton());
    ASSERT_EQ(list.ShownRows().size(), 4u);
    ClickAndSettle(list.ShownRows().front()->SelectItemButton());
    ASSERT_TRUE(window.UpgradeButton()->Group().Interactable());
    Look("upgrade-window-ready");
    ExpectEveryPicturePainted(window.gameObject());

    ClickAndSettle(window.UpgradeButton());
    auto& popup = *game::OKPopupWindow::Instance();
    ASSERT_TRUE(popup.IsVisible()) << "the attempt tells its result";
    EXPECT_EQ(popup.PopupBodyText()->GetText(), "Item upgraded successfully!") << "level 2 never fails";
    Look("upgrade-result");
    ClickAndSettle(popup.ConfirmButton());
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(bow.lvl, 3);
    EXPECT_EQ(window.Slot(SlotType::Item)->CurrentItem(), nullptr) << "the places are empty again";
    ClickAndSettle(window.CloseButton());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(inventoryWindow.IsVisible()) << "back in the inventory it was opened from";
}

INSTANTIATE_TEST_SUITE_P(Screens, UpgradeItemByMouseTest, PortraitAndLandscape(), WindowSizeName);

}  // namespace
}  // namespace orc::app::testing
