// The inventory window in the real game scene on a phone, opened from the bottom bar and driven by
// the player's taps.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/game/ui/items/ItemWindowsTestSupport.h"

namespace orc::game {
namespace {

using testing::ItemWindowsTest;
using Unit = Enums::UnitNames;
using Slot = Enums::ItemSlots;
using Stat = Enums::UnitStatTypes;

class InventoryWindowTest : public ItemWindowsTest {};

// UnitAtCounter works from the list and the counter alone, so no scene is needed and a plain TEST
// will do.
TEST(InventoryWindowCounterTest, TheCounterWalksTheUnlockedTypesByItsMagnitude) {
    const std::vector<Unit> unlocked{Unit::Crossbowman, Unit::Swordsman, Unit::Archer};
    // The index is the counter's magnitude modulo the list's size: 3 gives 3 % 3 = 0, the
    // Crossbowman, and -4 gives 4 % 3 = 1, the Swordsman. Below zero the list is therefore walked
    // in the same order as above it.
    const std::vector<std::pair<int, Unit>> table{
        {0, Unit::Crossbowman}, {1, Unit::Swordsman}, {2, Unit::Archer},    {3, Unit::Crossbowman},
        {-1, Unit::Swordsman},  {-2, Unit::Archer},   {-4, Unit::Swordsman}};
    for (const auto& [counter, unit] : table)
        EXPECT_EQ(InventoryWindow::UnitAtCounter(unlocked, counter), unit) << "counter " << counter;
    // The smallest int has no positive counterpart in its own type, so its magnitude must be taken
    // in a wider or unsigned one. For a 32-bit int it is 2147483648, and 2147483648 % 3 = 2 picks
    // the Archer.
    EXPECT_EQ(InventoryWindow::UnitAtCounter(unlocked, std::numeric_limits<int>::min()), Unit::Archer);
    // An empty list has to be caught before the modulo, which would divide by zero.
    EXPECT_EQ(InventoryWindow::UnitAtCounter({}, 3), Unit::Archer) << "nothing unlocked shows the Archers";
}

TEST_F(InventoryWindowTest, TwoUnlockedTypesAreWalkedForwardAndBackFromTheFirstOpening) {
    Unlock(Unit::Crossbowman);
    // The Swordsman is unlocked without any step here. The Crossbowman comes first in the list, so
    // counter 0 shows it.
    ASSERT_EQ(Cards().GetUnlockedUnits(), (std::vector<Unit>{Unit::Crossbowman, Unit::Swordsman}));
    const std::size_t first = events.size();
    OpenInventory();
    ASSERT_TRUE(Window().IsVisible()) << "the bottom bar's Inventory button opens the window";
    EXPECT_EQ(EventsFrom(first), (std::vector<std::string>{"button_clicked click_action=show_inventory"}));
    EXPECT_EQ(Window().UnitNameText()->GetText(), "Crossbowman");
    EXPECT_EQ(Window().UnitClassText()->GetText(), "Ranged");
    // The counter goes from 0 to -1, whose magnitude 1 is the second entry. Three presses of Next
    // then take it through 0, 1 and 2: first, second and first again.
    TapButton(Window().PrevUnitButton());
    EXPECT_EQ(Window().UnitNameText()->GetText(), "Swordsman") << "back from the first opening is B";
    EXPECT_EQ(Window().UnitClassText()->GetText(), "Melee");
    // A, then B, then A again.
    TapButton(Window().NextUnitButton());
    EXPECT_EQ(Window().UnitNameText()->GetText(), "Crossbowman");
    TapButton(Window().NextUnitButton());
    EXPECT_EQ(Window().UnitNameText()->GetText(), "Swordsman");
    TapButton(Window().NextUnitButton());
    EXPECT_EQ(Window().UnitNameText()->GetText(), "Crossbowman");
    // The window keeps its place between openings.
    TapButton(Window().NextUnitButton());
    // The press before this left the counter at 3, and 3 % 2 = 1 is the Swordsman. Closing must
    // not reset it.
    TapButton(Window().CloseButton());
    OpenInventory();
    EXPECT_EQ(Window().UnitNameText()->GetText(), "Swordsman");
}

TEST_F(InventoryWindowTest, OnlyTheShownClassesEquippableItemsAreListedInInventoryOrder) {
    Unlock(Unit::Archer);
    // The mix covers the ways to be left out: a scroll listed for neither class, a helm for the
    // Swordsman only and a staff for neither of the two.
    Give("Upgrade Scroll");
    ItemInstance& bowOwned = Give("Hunting Bow", 2);
    Give("Iron Helm");
    ItemInstance& capOwned = Give("Leather Cap", 5);
    Give("Oak Staff");
    OpenInventory();
    ASSERT_EQ(Window().CurrentClassShown(), Unit::Swordsman);
    EXPECT_EQ(ShownRowNames(), (std::vector<std::string>{"Iron Helm"}));
    EXPECT_FALSE(Window().EmptyListText()->ActiveSelf());
    StepTo(Unit::Archer);
    EXPECT_EQ(Window().FilterByCharacterClass(), Enums::CharacterClass::Ranged);
    ASSERT_EQ(ShownRowNames(), (std::vector<std::string>{"Hunting Bow", "Leather Cap"}));

    // A row: its picture on its grade's frame, its level, and a line for each stat it has.
    EquippableItemRowUI& bow = Row("Hunting Bow");
    EXPECT_EQ(bow.ItemLevelText()->GetText(), "+2");
    EXPECT_EQ(bow.ItemIcon()->Sprite(), "Items/Hunting Bow");
    EXPECT_EQ(bow.ItemFrameImage()->Sprite(), "Frames/Rare");
    ASSERT_EQ(bow.StatDisplays().size(), 2u);
    // Each row carries a line for Health and one for Strength, in that order, and hides the one
    // its item lacks.
    for (const auto& [stat, line] : bow.StatDisplays()) {
        SCOPED_TRACE(Enums::GetEnumName(stat));
        EXPECT_EQ(line.IsShown(), stat == Stat::Strength) << "a bow has no Health";
    }
    EXPECT_EQ(bow.StatDisplays()[1].second.statValueText->GetText(), "12") << "10 at level 2";
    EXPECT_EQ(Row("Leather Cap").StatDisplays()[0].second.statValueText->GetText(), "15");
    EXPECT_FALSE(Row("Leather Cap").StatDisplays()[1].second.IsShown());

    // A class with nothing owned says so.
    Items().RemoveItem(&bowOwned);
    Items().RemoveItem(&capOwned);
    Window().RefreshPanel();
    EXPECT_TRUE(ShownRowNames().empty());
    EXPECT_TRUE(Window().EmptyListText()->ActiveSelf());
}

TEST_F(InventoryWindowTest, TheEquipButtonFollowsWhoWearsTheSelectedItem) {
    Unlock(Unit::Archer);
    ItemInstance& hunting = Give("Hunting Bow");
    ItemInstance& longBow = Give("Long Bow");
    Give("Leather Cap");
    // Two bows on two types and a cap on nobody give the button its cases: worn by the shown type,
    // worn by another, and free.
    Items().EquipItem(Unit::Archer, hunting);
    Items().EquipItem(Unit::Crossbowman, longBow);
    OpenInventory();
    StepTo(Unit::Archer);
    ButtonWithText& equip = *Window().EquipButton();
    EXPECT_FALSE(equip.gameObject().ActiveSelf()) << "nothing selected";

    TapRow("Long Bow");
    EXPECT_TRUE(Row("Long Bow").IsSelected());
    EXPECT_TRUE(Row("Long Bow").ItemSelectedImage()->ActiveSelf());
    EXPECT_TRUE(equip.gameObject().ActiveSelf());
    EXPECT_EQ(equip.Label()->GetText(), "Equipped by other character");
    EXPECT_FALSE(equip.Group().Interactable());
    // A press that gets through anyway leaves the Crossbowmen their bow.
    Window().EquipSelectedItem();
    EXPECT_TRUE(Items().IsEquippedBy(longBow, Unit::Crossbowman));
    EXPECT_EQ(Items().GetEquippedItem(Unit::Archer, Slot::Weapon), &hunting);

    TapRow("Hunting Bow");
    EXPECT_FALSE(Row("Long Bow").IsSelected()) << "one row at a time";
    EXPECT_FALSE(equip.gameObject().ActiveSelf()) << "the Archers wear it already";

    TapRow("Leather Cap");
    EXPECT_TRUE(equip.gameObject().ActiveSelf());
    EXPECT_EQ(equip.Label()->GetText(), "Equip");
    EXPECT_TRUE(equip.Group().Interactable());
    // A second tap lets the row go.
    TapRow("Leather Cap");
    EXPECT_EQ(Window().CurrentItemSelected(), nullptr);
    EXPECT_FALSE(equip.gameObject().ActiveSelf());
}

TEST_F(InventoryWindowTest, EquippingIntoAnOccupiedSlotReplacesItsItemAndClearsTheSelection) {
    Unlock(Unit::Archer);
    ItemInstance& hunting = Give("Hunting Bow", 3);
    ItemInstance& longBow = Give("Long Bow", 4);
    Items().EquipItem(Unit::Archer, hunting);
    OpenInventory();
    StepTo(Unit::Archer);
    ItemSlotUI& weapon = *Window().SlotUI(Slot::Weapon);
    EXPECT_EQ(weapon.CurrentItem(), &hunting);
    EXPECT_EQ(weapon.ItemLevelText()->GetText(), "+3");
    // 10 x 1.3 = 13, from the Hunting Bow at +3.
    EXPECT_EQ(Window().StatValueText(Stat::Strength)->GetText(), "13");
    EXPECT_TRUE(Row("Hunting Bow").EquippedText()->ActiveSelf());

    TapRow("Long Bow");
    const std::size_t first = events.size();
    TapButton(Window().EquipButton());
    EXPECT_EQ(EventsFrom(first), (std::vector<std::string>{"button_clicked click_action=equip_item"}));
    EXPECT_EQ(Items().GetEquippedItem(Unit::Archer, Slot::Weapon), &longBow);
    EXPECT_FALSE(Items().IsEquipped(hunting)) << "the first bow is merely owned again";
    // Both bows stay owned: equipping moves nothing in or out of the inventory, it only changes
    // who wears what.
    EXPECT_EQ(Items().Items().size(), 2u);
    EXPECT_EQ(weapon.CurrentItem(), &longBow);
    EXPECT_EQ(weapon.SlotImage()->Sprite(), "Items/Long Bow");
    EXPECT_EQ(weapon.SlotBackgroundImage()->Sprite(), "Frames/Epic");
    EXPECT_EQ(weapon.ItemLevelText()->GetText(), "+4");
    EXPECT_FALSE(weapon.EmptySlotImage()->ActiveSelf());
    // 20 x 1.4 = 28, from the Long Bow alone; with the replaced bow still counted it would be 41.
    EXPECT_EQ(Window().StatValueText(Stat::Strength)->GetText(), "28");
    EXPECT_EQ(Window().CurrentItemSelected(), nullptr);
    EXPECT_FALSE(Window().EquipButton()->gameObject().ActiveSelf());
    // Rows are asked for by name again, so these checks hold even if equipping rebuilds the list.
    EXPECT_FALSE(Row("Long Bow").IsSelected());
    EXPECT_TRUE(Row("Long Bow").EquippedText()->ActiveSelf());
    EXPECT_FALSE(Row("Hunting Bow").EquippedText()->ActiveSelf());
}

TEST_F(InventoryWindowTest, TheTotalsAddTheWornItemsAtTheirLevels) {
    Unlock(Unit::Archer);
    Items().EquipItem(Unit::Archer, Give("Leather Cap", 5));  // 10 x 1.5
    Items().EquipItem(Unit::Archer, Give("Copper Ring", 1));  // 4 x 1.1 and 1 x 1.1, truncated
    Give("Long Bow", 10);                                     // owned, not worn
    OpenInventory();
    StepTo(Unit::Archer);
    // 15 + 4.4 = 19.4 Health shows as 19, and 1.1 Strength as 1. The unworn Long Bow at +10 would
    // add 20 x 2 = 40 Strength if it were counted.
    EXPECT_EQ(Window().StatValueText(Stat::Health)->GetText(), "19");
    EXPECT_EQ(Window().StatValueText(Stat::Strength)->GetText(), "1");
    EXPECT_EQ(Window().StatValueText(Stat::AttackSpeed), nullptr) << "a stat without a display shows nothing";
    StepTo(Unit::Swordsman);
    // The totals belong to the shown type, and the Swordsmen wear nothing.
    EXPECT_EQ(Window().StatValueText(Stat::Health)->GetText(), "0");
}

TEST_F(InventoryWindowTest, TheWornMarkerShowsWhicheverTypeWearsTheItem) {
    Unlock(Unit::Archer);
    Items().EquipItem(Unit::Crossbowman, Give("Long Bow"));
    Give("Hunting Bow");
    OpenInventory();
    StepTo(Unit::Archer);
    EXPECT_TRUE(Row("Long Bow").EquippedText()->ActiveSelf()) << "worn by the Crossbowmen";
    EXPECT_FALSE(Row("Hunting Bow").EquippedText()->ActiveSelf());
    // Marker and slot answer different questions: the marker tells whether anyone wears the item,
    // the slot what the shown type wears.
    EXPECT_EQ(Window().SlotUI(Slot::Weapon)->CurrentItem(), nullptr) << "the Archers wear nothing";
}

TEST_F(InventoryWindowTest, ASelectedSlotTakesItsItemOffAndAnEmptySlotIgnoresTaps) {
    Unlock(Unit::Archer);
    ItemInstance& cap = Give("Leather Cap", 2);
    Items().EquipItem(Unit::Archer, cap);
    OpenInventory();
    StepTo(Unit::Archer);
    ItemSlotUI& head = *Window().SlotUI(Slot::Head);
    ItemSlotUI& legs = *Window().SlotUI(Slot::Legs);
    EXPECT_FALSE(Window().UnequipButton()->gameObject().ActiveSelf());
    // An empty slot has nothing to take off, so a tap must neither select it nor bring up the
    // unequip button.
    TapButton(legs.SlotButton());
    EXPECT_FALSE(legs.IsSelected()) << "an empty slot takes no selection";
    EXPECT_FALSE(Window().UnequipButton()->gameObject().ActiveSelf());
    EXPECT_TRUE(legs.EmptySlotImage()->ActiveSelf());
    EXPECT_FALSE(legs.SlotImage()->gameObject().ActiveSelf());

    // The row is selected first so that the tap on the slot has a selection to clear.
    TapRow("Leather Cap");
    TapButton(head.SlotButton());
    EXPECT_TRUE(head.IsSelected());
    EXPECT_TRUE(head.SlotFrameImage()->ActiveSelf());
    EXPECT_FALSE(Row("Leather Cap").IsSelected()) << "a slot and a row are never selected together";
    EXPECT_FALSE(Window().EquipButton()->gameObject().ActiveSelf());
    EXPECT_TRUE(Window().UnequipButton()->gameObject().ActiveSelf());
    const std::size_t first = events.size();
    TapButton(Window().UnequipButton());
    EXPECT_EQ(EventsFrom(first), (std::vector<std::string>{"button_clicked click_action=unequip_item"}));
    EXPECT_EQ(Items().GetEquippedItem(Unit::Archer, Slot::Head), nullptr);
    EXPECT_EQ(Items().Items().size(), 1u) << "taken off, not thrown away";
    EXPECT_EQ(head.CurrentItem(), nullptr);
    EXPECT_TRUE(head.EmptySlotImage()->ActiveSelf());
    EXPECT_FALSE(head.ItemLevelText()->gameObject().ActiveSelf());
    EXPECT_FALSE(Window().UnequipButton()->gameObject().ActiveSelf());
    // The cap gave 10 x 1.2 = 12 Health; the total must fall back to 0 without a refresh by hand.
    EXPECT_EQ(Window().StatValueText(Stat::Health)->GetText(), "0");
}

TEST_F(InventoryWindowTest, TheUpgradeButtonShowsOnceTheUpgradeWindowHasHookedInAndThenOpensIt) {
    OpenInventory();
    EXPECT_TRUE(Window().UpgradeItemButton()->gameObject().ActiveSelf())
        << "the scene's upgrade window hooked in when it woke";
    // An empty opener leaves the button nothing to call, so it hides; setting a callable one
    // brings it back.
    Window().SetUpgradeItemWindowOpener({});
    EXPECT_FALSE(Window().UpgradeItemButton()->gameObject().ActiveSelf());
    int opened = 0;
    // The opener holds a reference to the local counter, so it may only be called while this test
    // runs.
    Window().SetUpgradeItemWindowOpener([&opened] { ++opened; });
    ASSERT_TRUE(Window().UpgradeItemButton()->gameObject().ActiveSelf());
    TapButton(Window().UpgradeItemButton());
    EXPECT_EQ(opened, 1);
}

TEST_F(InventoryWindowTest, ALongListScrollsWithTheWheelAndKeepsItsRowsInTheView) {
    Unlock(Unit::Archer);
    // Even numbers give bows and odd ones rings, at levels 1 to 9 and then from 1 again. The cap
    // is given last, which puts it at the bottom of the list and out of view.
    for (int i = 0; i < 12; ++i)
        Give(i % 2 == 0 ? "Hunting Bow" : "Copper Ring", 1 + i % 9);
    Give("Leather Cap");
    OpenInventory();
    StepTo(Unit::Archer);
    ASSERT_EQ(Window().ShownItemRows().size(), 13u);
    ScrollRect& scroll = *Window().Scroll();
    // 1 is the top of the list and 0 the bottom.
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    EXPECT_FALSE(RowInView(Row("Leather Cap")));
    // The wheel over the list, through the event system as the mouse gives it.
    const UiRect view = *RectTransform::Of(scroll.gameObject()).ScreenRect();
    // Thirty steps are more than the list needs, so the position would run below 0 if it were not
    // held there. Each step must still be taken by something under the pointer.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(world.System<EventSystem>().Scroll(view.Center(), {0, -1}));
    driver.Frames(1);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f) << "the bottom, and no further";
    EXPECT_TRUE(RowInView(Row("Leather Cap")));
    // Tapping the row after scrolling shows that it works where it now stands, not only that it is
    // drawn there.
    TapRow("Leather Cap");
    EXPECT_EQ(Window().EquipButton()->Label()->GetText(), "Equip");
}

}  // namespace
}  // namespace orc::game
