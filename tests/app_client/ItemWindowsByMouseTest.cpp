// The item windows in the window with the mouse, as a person would use them: the inventory opened
// from the bottom bar, an item picked from the list, equipped and seen in its slot, the list
// turned with the wheel, and the collections album leafed through. The items a campaign would
// bring come from the developer commands.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalControl.h"
#include "game/items/Inventory.h"
#include "game/items/ItemSchema.h"
#include "game/ui/BottomBar.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/dev/DeveloperCommands.h"
#include "game/ui/items/CollectionItemTile.h"
#include "game/ui/items/CollectionsWindow.h"
#include "game/ui/items/EquippableItemRowUI.h"
#include "game/ui/items/InventoryWindow.h"
#include "game/ui/items/ItemSlotUI.h"
#include "tests/support/client/ByMouseTest.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {
namespace {

using game::Enums;
using Unit = Enums::UnitNames;

using ItemWindowsByMouseTest = ByMouseTest;

// The shown row of the named item; null when the list has none.
game::EquippableItemRowUI* RowOf(const game::InventoryWindow& window, const std::string& name) {
    for (game::EquippableItemRowUI* row : window.ShownItemRows()) {
        if (row->ItemNameText()->GetText() == name)
            return row;
    }
    return nullptr;
}

TEST_P(ItemWindowsByMouseTest, EquipAnItemFromTheListAndSeeItInItsSlot) {
    // Melee gear for the Swordsmen, the one type a new player has, and more than the list shows.
    for (const char* name : {"Iron Sword", "Padded Vest", "Bronze Ring", "Chainmail Hood", "Soldier's Belt",
                             "War Axe", "Lion Pendant", "Plated Gauntlets"})
        ASSERT_TRUE(game::DeveloperCommands::AddItem(name, 3).done) << name;
    harness->Frames(2);
    game::Inventory& inventory = *game::GlobalControl::Instance()->GetInventory();

    ClickAndSettle(game::BottomBar::Instance()->OpenInventoryButton());
    auto& window = *game::InventoryWindow::Instance();
    ASSERT_TRUE(window.IsVisible()) << "the Inventory button opens the inventory";
    EXPECT_EQ(window.UnitNameText()->GetText(), "Swordsman");
    EXPECT_EQ(window.ShownItemRows().size(), 8u);
    Look("inventory");

    game::EquippableItemRowUI* vest = RowOf(window, "Padded Vest");
    ASSERT_NE(vest, nullptr);
    ClickAndSettle(vest->RowButton());
    EXPECT_TRUE(vest->IsSelected());
    ASSERT_TRUE(window.EquipButton()->gameObject().ActiveInHierarchy());
    EXPECT_EQ(window.EquipButton()->Label()->GetText(), "Equip");
    Look("inventory-selected");
    ClickAndSettle(window.EquipButton());
    game::ItemSlotUI& torso = *window.SlotUI(Enums::ItemSlots::Torso);
    ASSERT_NE(torso.CurrentItem(), nullptr) << "the vest shows in its slot";
    EXPECT_EQ(torso.CurrentItem()->itemSchema->name, "Padded Vest");
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Swordsman, Enums::ItemSlots::Torso), torso.CurrentItem());
    EXPECT_TRUE(torso.SlotImage()->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(vest->EquippedText()->ActiveInHierarchy());
    EXPECT_NE(window.StatValueText(Enums::UnitStatTypes::Health)->GetText(), "0");
    Look("inventory-equipped");

    // The wheel over the list brings its last rows into view.
    const UiRect view = *RectTransform::Of(window.Scroll()->gameObject()).ScreenRect();
    SdlPointer pointer(*harness);
    for (int i = 0; i < 8; ++i)
        pointer.Wheel(view.Center(), -1);
    EXPECT_LT(window.Scroll()->VerticalNormalizedPosition(), 0.01f);
    Look("inventory-scrolled");

    // The slot takes the vest off again.
    ClickAndSettle(torso.SlotButton());
    ASSERT_TRUE(window.UnequipButton()->gameObject().ActiveInHierarchy());
    ClickAndSettle(window.UnequipButton());
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Swordsman, Enums::ItemSlots::Torso), nullptr);
    EXPECT_EQ(torso.CurrentItem(), nullptr);
    ClickAndSettle(window.CloseButton());
    EXPECT_FALSE(window.IsOpen());
}

TEST_P(ItemWindowsByMouseTest, LeafThroughTheCollections) {
    ASSERT_TRUE(game::DeveloperCommands::AddItem("Iron Sword", 1).done);
    ASSERT_TRUE(game::DeveloperCommands::AddItem("Upgrade Scroll", 1).done);
    harness->Frames(2);
    ClickAndSettle(game::BottomBar::Instance()->OpenCollectionsWindowButton());
    auto& album = *game::CollectionsWindow::Instance();
    ASSERT_TRUE(album.IsVisible()) << "the Collection button opens the album";
    EXPECT_EQ(album.ShownTiles().size(), 16u);
    Look("collections-units");
    ClickAndSettle(album.TabButton(Enums::CollectionType::Enemies));
    EXPECT_EQ(album.CurrentCollectionType(), Enums::CollectionType::Enemies);
    EXPECT_EQ(album.ShownTiles().size(), 5u);
    Look("collections-enemies");
    ClickAndSettle(album.TabButton(Enums::CollectionType::Items));
    ASSERT_GE(album.ShownTiles().size(), 2u);
    EXPECT_TRUE(album.ShownTiles()[0]->IsFilled());
    EXPECT_TRUE(album.ShownTiles()[1]->IsFilled());
    EXPECT_FALSE(album.ShownTiles()[2]->IsFilled());
    Look("collections-items");
    const UiRect view = *RectTransform::Of(album.Scrollbar()->gameObject()).ScreenRect();
    SdlPointer pointer(*harness);
    for (int i = 0; i < 20; ++i)
        pointer.Wheel(view.Center(), -1);
    EXPECT_LT(album.Scrollbar()->VerticalNormalizedPosition(), 0.01f);
    Look("collections-items-scrolled");
}

INSTANTIATE_TEST_SUITE_P(Screens, ItemWindowsByMouseTest, PortraitAndLandscape(), WindowSizeName);

}  // namespace
}  // namespace orc::app::testing
