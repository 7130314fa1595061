// Item upgrading in the real game scene, driven by the player's taps: the places of the upgrade
// window filled through the selection list, the attempt with its chance drawn from a seeded
// randomizer, and the window on a phone and on a landscape desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/ui/Canvas.h"
#include "game/core/Randomizer.h"
#include "game/items/ItemUpgrading.h"
#include "game/items/SelectItemRowUI.h"
#include "game/items/SelectItemSlotUI.h"
#include "game/items/SelectItemWindow.h"
#include "game/items/UpgradeItemWindow.h"
#include "game/ui/OKPopupWindow.h"
#include "game/ui/dev/DeveloperCommands.h"
#include "tests/game/items/ItemsTestSupport.h"
#include "tests/game/ui/LayoutChecks.h"
#include "tests/game/ui/buildings/BuildingWindowsTestSupport.h"
#include "tests/game/ui/items/ItemWindowsTestSupport.h"

namespace orc::game {
namespace {

using namespace items_test;
using SlotType = Enums::UpgradeSlotType;
using Kind = Enums::FunctionalItemTypes;

// The kingdom catalogue plus something for every place of the window: equippable items for the
// item place and one functional item for each material.
std::unique_ptr<GameCatalogue> UpgradeCatalogue() {
    auto catalogue = testing::KingdomCatalogue();
    AddItem(*catalogue, MakeEquippable("Leather Cap", Slot::Head, 12.0f));
    AddItem(*catalogue, MakeEquippable("Short Bow", Slot::Weapon, 0.0f, 3.0f));
    EquippableItemSchema ring = MakeEquippable("Copper Ring", Slot::Finger, 4.0f, 1.0f, Grade::Rare);
    // MakeEquippable calls everything that is not a weapon armor, so the ring's type is set by
    // hand.
    ring.itemType = Enums::EquippableItemTypes::Jewelr;
    AddItem(*catalogue, std::move(ring));
    AddFunctional(*catalogue, "Upgrade Scroll", Kind::UpgradeScroll);
    AddFunctional(*catalogue, "Upgrade Modifier", Kind::UpgradeModifier, Grade::Rare);
    AddFunctional(*catalogue, "Upgrade Stone", Kind::UpgradeStone, Grade::Rare);
    return catalogue;
}

// The first seed whose first draw of the game's randomizer satisfies `wanted`: seeding with it just
// before the attempt decides the attempt's roll.
std::uint64_t SeedWhoseRoll(const std::function<bool(float)>& wanted) {
    // Seeds are tried in order from 1, so the same condition gives the same seed each time. The
    // search leaves the shared generator moved on, so a caller has to seed it again before the
    // roll that matters, as PressUpgrade does.
    for (std::uint64_t seed = 1; seed < 100000; ++seed) {
        RandomSource::Global().Seed(seed);
        if (wanted(Randomizer::GetRandomNumber(0.0f, 1.0f)))
            return seed;
    }
    ADD_FAILURE() << "no seed gives such a roll";
    return 0;
}

// Works the upgrade window as a player would: taps open a place, choose a row and press the
// button, and after each tap the fades are run to their end so that the next one meets a settled
// screen. The helpers check the steps in between, so the tests state only results.
class UpgradeItemWindowTest : public testing::BuildingWindowsTest {
protected:
    void TearDown() override {
        BuildingWindowsTest::TearDown();
        RandomSource::Global().Unseed();
    }

    Inventory& Owned() { return *Hub()->GetInventory(); }
    // Finds an item by its name in the game's database. An unknown name fails the test and gives
    // null.
    const ItemSchema* Schema(const std::string& name) {
        for (const ItemSchema* item : GameResourcesDatabase::GetAllItems()) {
            if (item->name == name)
                return item;
        }
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    // Returns the inventory's own instance, not a copy. Its address can be compared with what a
    // place holds and its level read after an attempt, but the reference is dead once the item is
    // removed or destroyed.
    ItemInstance& Add(const std::string& name, int level = 1) {
        return Owned().AddItem(ItemInstance(Schema(name), level));
    }
    int CountOf(const std::string& name) {
        int count = 0;
        for (const auto& item : Owned().Items())
            count += item->itemSchema->name == name ? 1 : 0;
        return count;
    }
    bool Owns(const ItemInstance& item) {
        return ItemUpgrading::FindOwned(Owned(), item.GetItemID()) != nullptr;
    }

    UpgradeItemWindow& Window() { return *UpgradeItemWindow::FindInScene(); }
    SelectItemWindow& List() { return *SelectItemWindow::Instance(); }
    SelectItemSlotUI& Place(SlotType type) { return *Window().Slot(type); }

    // Goes through the developer command, so these tests do not depend on the inventory window.
    // UpgradeFromInventoryTest covers the player's own way in.
    void Open() {
        ASSERT_TRUE(DeveloperCommands::OpenUpgradeItemWindow().done);
        SettleFades();
        ASSERT_TRUE(Window().IsVisible());
    }
    // Returns void because the ASSERT macros leave the function they stand in. A failed tap
    // therefore ends this helper, not the test that called it.
    void TapButton(const Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(testing::TapOn(world, *button)) << button->gameObject().Name() << " is not on screen";
        SettleFades();
    }
    // The rows the list shows for a place, as their texts.
    std::vector<std::string> Offered(SlotType type) {
        // Leaves the list open, so that the caller can still look at its title and rows; it has to
        // be closed before another place is tapped.
        TapButton(Place(type).SelectButton());
        EXPECT_TRUE(List().IsVisible());
        std::vector<std::string> texts;
        for (const SelectItemRowUI* row : List().ShownRows())
            texts.push_back(row->ItemNameText()->GetText());
        return texts;
    }
    // Chooses `item` for a place the way a player does: the place, then the item's row.
    void Choose(SlotType type, const ItemInstance& item) {
        // Each tap goes to a real position on the screen, so both the place and the row have to be
        // visible when their turn comes.
        TapButton(Place(type).SelectButton());
        ASSERT_TRUE(List().IsVisible());
        for (SelectItemRowUI* row : List().ShownRows()) {
            if (!row->Shows(item.GetItemID()))
                continue;
            // A row further down may lie outside the view, where a tap would not reach it.
            List().ScrollToRow(*row);
            TapButton(row->SelectItemButton());
            // Choosing a row closes the list by itself; no close button is pressed here.
            EXPECT_FALSE(List().IsOpen());
            // Compared by address: the place must hold this very instance, since two scrolls of
            // the same kind look alike.
            EXPECT_EQ(Place(type).CurrentItem(), &item);
            return;
        }
        FAIL() << "the list does not offer " << item.itemSchema->name;
    }
    bool UpgradePressable() { return Window().UpgradeButton()->Group().Interactable(); }
    // An empty place shows its watermark and hides the item picture. Without an item and a scroll
    // the button must not be pressable either, so that is part of the empty state.
    void ExpectFourEmptyPlaces() {
        for (const SlotType type : Enums::GetEnumValues<SlotType>()) {
            SCOPED_TRACE(Enums::GetEnumName(type));
            EXPECT_EQ(Place(type).CurrentItem(), nullptr);
            EXPECT_TRUE(Place(type).ItemWatermarkImage()->gameObject().ActiveSelf());
            EXPECT_FALSE(Place(type).ItemImage()->gameObject().ActiveSelf());
        }
        EXPECT_FALSE(UpgradePressable());
    }
    // Presses the upgrade button with the roll the seed gives and returns the popup's text.
    std::string PressUpgrade(std::uint64_t seed) {
        // Seeded right before the tap, because the seed was found for the first number drawn. Any
        // draw in between would give the attempt another roll.
        RandomSource::Global().Seed(seed);
        const Button* button = Window().UpgradeButton()->GetButton();
        EXPECT_TRUE(testing::TapOn(world, *button));
        SettleFades();
        OKPopupWindow& popup = *OKPopupWindow::Instance();
        EXPECT_TRUE(popup.IsVisible());
        EXPECT_EQ(popup.PopupTitleText()->GetText(), "");
        EXPECT_EQ(popup.ConfirmButton()->Label()->GetText(), "Confirm");
        // Copied before the popup is closed, so the text returned does not depend on what the
        // popup shows later.
        const std::string body = popup.PopupBodyText()->GetText();
        popup.ConfirmAndCloseWindow();
        SettleFades();
        return body;
    }

    // A member of the fixture is built before SetUp and destroyed after TearDown, so the catalogue
    // is in place for as long as the scene is.
    testing::ScopedCatalogue itemsCatalogue{UpgradeCatalogue()};
};

TEST_F(UpgradeItemWindowTest, EveryOpeningShowsFourEmptyPlacesAndTheButtonWantsAnItemAndAScroll) {
    // The places are filled in the order item, stone, scroll, so that the button is checked after
    // each step and turns on only when the required pair is complete.
    ItemInstance& cap = Add("Leather Cap", 2);
    const ItemInstance& scroll = Add("Upgrade Scroll");
    const ItemInstance& stone = Add("Upgrade Stone");
    Open();
    ExpectFourEmptyPlaces();
    EXPECT_EQ(Window().ItemNameText()->GetText(), UpgradeItemWindow::kChooseItemText);

    Choose(SlotType::Item, cap);
    EXPECT_FALSE(UpgradePressable()) << "no scroll yet";
    EXPECT_EQ(Window().ItemNameText()->GetText(), "Leather Cap (+2)");
    EXPECT_EQ(Window().ChanceText()->GetText(), "Chance of success: 100%");
    EXPECT_EQ(Place(SlotType::Item).ItemImage()->Sprite(), "Items/Leather Cap");
    Choose(SlotType::UpgradeStone, stone);
    EXPECT_FALSE(UpgradePressable()) << "a stone is no scroll";
    Choose(SlotType::UpgradeScroll, scroll);
    EXPECT_TRUE(UpgradePressable());

    // A full window is closed and opened again: nothing chosen earlier may come back.
    TapButton(Window().CloseButton());
    EXPECT_FALSE(Window().IsOpen());
    Open();
    ExpectFourEmptyPlaces();

    // Reopened while it is still fading out, it was never hidden: the places are emptied all the same.
    Choose(SlotType::Item, cap);
    Window().CloseWindow();
    // Two frames begin the fade but do not finish it, which is the state this part needs.
    // TapButton would have run the fade to its end.
    driver.Frames(2);
    Window().ShowWindow();
    SettleFades();
    ExpectFourEmptyPlaces();
    EXPECT_EQ(Owned().Items().size(), 3u) << "closing spends nothing";
}

TEST_F(UpgradeItemWindowTest, EachPlaceListsOnlyWhatFitsItInInventoryOrder) {
    Add("Leather Cap", 3);
    Add("Short Bow", 10);
    Add("Upgrade Scroll");
    ItemInstance& ring = Add("Copper Ring", 1);
    Add("Upgrade Modifier");
    Add("Upgrade Scroll");
    // The ring is worn while the list is built, to show that being worn does not take an item out
    // of the offer. The bow at level 10 is the item that must be missing.
    Owned().EquipItem(Enums::UnitNames::Archer, ring);
    Open();
    EXPECT_EQ(Offered(SlotType::Item), (std::vector<std::string>{"Leather Cap (+3)", "Copper Ring (+1)"}))
        << "worn items are offered, items at the top level never";
    EXPECT_EQ(List().TitleText()->GetText(), SelectItemWindow::kEquippableTitle);
    TapButton(List().CloseButton());
    EXPECT_EQ(Offered(SlotType::UpgradeScroll),
              (std::vector<std::string>{"Upgrade Scroll (+1)", "Upgrade Scroll (+1)"}));
    EXPECT_EQ(List().TitleText()->GetText(), SelectItemWindow::kFunctionalTitle);
    EXPECT_FALSE(List().EmptyListText()->gameObject().ActiveSelf());
    TapButton(List().CloseButton());
    // Only the one modifier fits here, though the list has just shown two scrolls; the spare row
    // must be hidden and not counted as shown.
    EXPECT_EQ(Offered(SlotType::UpgradeModifier), std::vector<std::string>{"Upgrade Modifier (+1)"});
    TapButton(List().CloseButton());
    EXPECT_TRUE(Offered(SlotType::UpgradeStone).empty());
    EXPECT_TRUE(List().EmptyListText()->gameObject().ActiveSelf()) << "an empty list says so";
    // Two is the most that any of the four lists needed. The row objects stay after the list has
    // shrunk to one row and then to none.
    EXPECT_EQ(List().Rows().size(), 2u) << "rows are reused";
    TapButton(List().CloseButton());
    ExpectFourEmptyPlaces();
}

// Every material put in is spent, whatever the roll; without a stone a failure takes the item (and
// takes it off the Archers who wore it), with one the item stays at its level.
TEST_F(UpgradeItemWindowTest, AnAttemptSpendsItsMaterialsAndAFailureWithoutAStoneTakesTheItem) {
    // Close to the highest possible roll, so an attempt succeeds with it only if success is
    // certain.
    const std::uint64_t alwaysEnough = SeedWhoseRoll([](float roll) { return roll > 0.99f; });
    // The bounds 0.01 and 0.16 stand for level 9's chance without and with the modifier. A roll
    // between them fails without it and succeeds with it, so the same seed shows the modifier's
    // effect on its own.
    const std::uint64_t onlyWithModifier =
        SeedWhoseRoll([](float roll) { return roll > 0.01f && roll <= 0.16f; });
    const std::uint64_t tooHigh = SeedWhoseRoll([](float roll) { return roll > 0.16f; });
    // Within even the lower chance, so the upgrade succeeds and the stone is spent without having
    // been needed.
    const std::uint64_t low = SeedWhoseRoll([](float roll) { return roll <= 0.01f; });
    // One attempt: the cap's level, the optional materials put in, the seed that fixes the roll
    // and the expected outcome. The scroll is in every case, as no attempt can be made without it.
    struct Case {
        const char* name;
        int level;
        bool modifier;
        bool stone;
        std::uint64_t seed;
        bool upgraded;
    };
    const Case cases[] = {
        {"level 2 always succeeds", 2, false, false, alwaysEnough, true},
        {"level 9, the roll within the modifier's chance only", 9, false, false, onlyWithModifier, false},
        {"level 9 with the modifier, the same roll", 9, true, false, onlyWithModifier, true},
        {"level 9 with the modifier, a roll too high, no stone", 9, true, false, tooHigh, false},
        {"level 9 with modifier and stone, a roll too high", 9, true, true, tooHigh, false},
        {"level 9 with modifier and stone, a low roll", 9, true, true, low, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemInstance& cap = Add("Leather Cap", c.level);
        Owned().EquipItem(Enums::UnitNames::Archer, cap);
        // All three materials are owned in every case, in this order behind the cap: scroll at 1,
        // modifier at 2, stone at 3. The choices below rely on these positions, and a material
        // that was not put in must still be there afterwards.
        Add("Upgrade Scroll");
        Add("Upgrade Modifier");
        Add("Upgrade Stone");
        Open();
        Choose(SlotType::Item, cap);
        Choose(SlotType::UpgradeScroll, *Owned().Items()[1]);
        if (c.modifier)
            Choose(SlotType::UpgradeModifier, *Owned().Items()[2]);
        if (c.stone)
            Choose(SlotType::UpgradeStone, *Owned().Items()[3]);
        // The warning belongs to attempts that can lose the item: not at level 2, which is
        // certain, and not once a stone is in.
        EXPECT_EQ(Window().RiskText()->gameObject().ActiveSelf(), c.level == 9 && !c.stone);
        // Copied now because a failed attempt may destroy the item, and `cap` must not be read
        // after that.
        const Uuid capId = cap.GetItemID();

        const std::string popup = PressUpgrade(c.seed);
        EXPECT_EQ(popup, c.upgraded ? "Item upgraded successfully!" : "Item upgrading failed!");
        EXPECT_EQ(CountOf("Upgrade Scroll"), 0);
        EXPECT_EQ(CountOf("Upgrade Modifier"), c.modifier ? 0 : 1);
        EXPECT_EQ(CountOf("Upgrade Stone"), c.stone ? 0 : 1);
        // Looked up by id instead of through `cap`, which may refer to an item that is gone.
        ItemInstance* after = ItemUpgrading::FindOwned(Owned(), capId);
        const bool destroyed = !c.upgraded && !c.stone;
        // Stops the test if the item's fate is not as expected; the level check below reads
        // through `after` and needs it to be there.
        ASSERT_EQ(after == nullptr, destroyed);
        ItemInstance* worn = Owned().GetEquippedItem(Enums::UnitNames::Archer, Slot::Head);
        if (destroyed) {
            EXPECT_EQ(worn, nullptr) << "the Archers no longer wear it";
        } else {
            EXPECT_EQ(after->lvl, c.upgraded ? c.level + 1 : c.level);
            // An item that survives stays on the Archers, as the same instance, whether or not its
            // level rose.
            EXPECT_EQ(worn, after);
        }
        // The places are emptied after every attempt, even when the item or a material left out is
        // still owned.
        ExpectFourEmptyPlaces();

        Window().CloseWindow();
        SettleFades();
        // Each case has to start from an empty inventory, or the fixed positions would point at
        // leftovers. The front item is taken again and again because every removal changes the
        // list being walked.
        while (!Owned().Items().empty())
            Owned().RemoveItem(Owned().Items().front().get());
    }
}

TEST_F(UpgradeItemWindowTest, AWornItemGivesItsWearersMoreAfterAnUpgrade) {
    ItemInstance& cap = Add("Leather Cap", 2);
    Owned().EquipItem(Enums::UnitNames::Archer, cap);
    const ItemInstance& scroll = Add("Upgrade Scroll");
    // 12 x 1.2 is 14.4 and counts as 14. After the upgrade 12 x 1.3 is 15.6 and counts as 15, so
    // the fraction is dropped, not rounded.
    EXPECT_EQ(Owned().GetAllStatModificationsForUnit(Enums::UnitNames::Archer, Stat::Health),
              14);  // 12 x 1.2
    Open();
    Choose(SlotType::Item, cap);
    Choose(SlotType::UpgradeScroll, scroll);
    EXPECT_FALSE(Window().RiskText()->gameObject().ActiveSelf()) << "level 2 never fails";
    // The highest rolls would fail any chance short of 100%. The seed search runs first, as the
    // argument, and PressUpgrade then seeds again with its result.
    EXPECT_EQ(PressUpgrade(SeedWhoseRoll([](float roll) { return roll > 0.99f; })),
              "Item upgraded successfully!");
    // The upgrade changes the owned instance in place, so the reference taken at the start shows
    // the new level.
    EXPECT_EQ(cap.lvl, 3);
    EXPECT_EQ(Owned().GetAllStatModificationsForUnit(Enums::UnitNames::Archer, Stat::Health),
              15);  // 12 x 1.3
}

TEST_F(UpgradeItemWindowTest, TheClosingHookRunsOnceForEveryClosingOfAnOpenWindow) {
    int closings = 0;
    Window().SetOnWindowClosed([&closings] { ++closings; });
    // Closing a window that is not open must not run the hook, otherwise a listener would react to
    // something that never happened.
    Window().CloseWindow();
    EXPECT_EQ(closings, 0) << "it was not open";
    Open();
    TapButton(Window().CloseButton());
    EXPECT_EQ(closings, 1);
    // The hook refers to a local variable. It is taken off before that variable goes out of scope,
    // since a closing during TearDown would otherwise write to it.
    Window().SetOnWindowClosed({});
}

TEST_F(UpgradeItemWindowTest, TheAttemptIsRefusedWhenTheChosenItemLeftTheInventory) {
    ItemInstance& cap = Add("Leather Cap", 4);
    const ItemInstance& scroll = Add("Upgrade Scroll");
    Open();
    Choose(SlotType::Item, cap);
    Choose(SlotType::UpgradeScroll, scroll);
    ASSERT_TRUE(UpgradePressable());
    // From here on `cap` refers to a removed item and must not be used. The place has to answer
    // null instead of handing out the item it was given.
    Owned().RemoveItem(&cap);  // spent elsewhere while the window was open
    EXPECT_EQ(Place(SlotType::Item).CurrentItem(), nullptr);
    // Called directly instead of through the button, so that the check made by the attempt itself
    // is tested and not only the button's state.
    Window().UpgradeItem();
    EXPECT_EQ(Window().LastResult(), ItemUpgrading::Result::Refused);
    EXPECT_EQ(CountOf("Upgrade Scroll"), 1) << "nothing is spent on an attempt that cannot be made";
    EXPECT_FALSE(OKPopupWindow::Instance()->IsOpen());
}

// Both windows at their fullest: every button reachable and apart, every text on screen, lines
// fitting their labels, and the window's own parts clear of each other.
class UpgradeItemWindowLayoutTest : public UpgradeItemWindowTest,
                                    public ::testing::WithParamInterface<testing::ScreenShape> {
protected:
    // Built together with the fixture, so the screen already has its size when SetUp runs. The far
    // corner of the shape's rectangle gives width and height.
    ScopedScreen screen{static_cast<int>(GetParam().rect.max.x), static_cast<int>(GetParam().rect.max.y)};
};

TEST_P(UpgradeItemWindowLayoutTest, BothWindowsFitTheScreen) {
    const testing::ScreenShape& checked = GetParam();
    // Level 9 without a stone brings up the risk text, which makes the window as full as it gets.
    ItemInstance& ring = Add("Copper Ring", 9);
    Add("Leather Cap", 3);
    for (int i = 0; i < 5; ++i)
        Add("Upgrade Scroll");
    Add("Upgrade Modifier");
    Open();
    // The layout is made for 1080 x 1920 and is scaled by the tighter of the two sides. A screen
    // of 1920 x 1080, for example, gives the smaller of 1.78 and 0.5625, so the height decides.
    const float fitted = std::min(checked.rect.max.x / 1080.0f, checked.rect.max.y / 1920.0f);
    ASSERT_FLOAT_EQ(Window().gameObject().GetComponentInParent<Canvas>()->ScaleFactor(), fitted);
    Choose(SlotType::Item, ring);
    // The modifier was added last, so it is the back of the inventory.
    Choose(SlotType::UpgradeModifier, *Owned().Items().back());
    ASSERT_TRUE(Window().RiskText()->gameObject().ActiveSelf());
    // Used for both windows. The count of readable texts has to exceed 4 so that the check cannot
    // pass on a window that shows next to nothing.
    auto expectFits = [&checked](const GameObject& window) {
        testing::ExpectTappableAndApart(window, checked);
        EXPECT_GT(testing::ExpectTextsReadableOnScreen(*window.GetComponentInParent<Canvas>(), checked), 4);
        testing::ExpectLinesFit(window);
    };
    {
        SCOPED_TRACE("upgrade window");
        expectFits(Window().gameObject());
        std::vector<std::pair<std::string, UiRect>> parts;
        for (const Text* label : Window().gameObject().GetComponentsInChildren<Text>()) {
            // Hidden and empty labels draw nothing, so an overlap with them does not matter.
            if (label->gameObject().ActiveInHierarchy() && !label->GetText().empty())
                parts.emplace_back(label->gameObject().Name(), *label->Rect().ScreenRect());
        }
        // Starting the inner loop behind i compares every pair once and never a label with itself.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(testing::Overlap(parts[i].second, parts[j].second))
                    << parts[i].first << " overlaps " << parts[j].first;
        }
    }
    TapButton(Place(SlotType::UpgradeScroll).SelectButton());
    {
        SCOPED_TRACE("selection list");
        ASSERT_EQ(List().ShownRows().size(), 5u);
        expectFits(List().gameObject());
    }
    TapButton(List().CloseButton());
    // Seven more scrolls beside the five already owned make twelve, more than the view can hold.
    for (int i = 0; i < 7; ++i)
        Add("Upgrade Scroll");
    TapButton(Place(SlotType::UpgradeScroll).SelectButton());
    {
        SCOPED_TRACE("a longer selection list");
        ASSERT_EQ(List().ShownRows().size(), 12u);
        // Rows beyond the view are clipped: the list scrolls instead of running off the panel.
        const UiRect view = *List().ItemList()->Viewport()->ScreenRect();
        EXPECT_GT(testing::ExpectTextsReadableOnScreen(*List().gameObject().GetComponentInParent<Canvas>(),
                                                       checked),
                  6);
        // Counts the rows that lie wholly inside the view, allowing half a pixel for rounding. At
        // least six must be readable at once, and fewer than twelve shows that the list really has
        // to scroll.
        int inView = 0;
        for (const SelectItemRowUI* row : List().ShownRows()) {
            const UiRect rect = *RectTransform::Of(row->gameObject()).ScreenRect();
            inView += rect.min.y >= view.min.y - 0.5f && rect.max.y <= view.max.y + 0.5f ? 1 : 0;
        }
        EXPECT_GE(inView, 6);
        EXPECT_LT(inView, 12);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, UpgradeItemWindowLayoutTest,
                         ::testing::Values(testing::kPhoneShape, testing::kLandscapeShape),
                         [](const ::testing::TestParamInfo<testing::ScreenShape>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are cut to whole numbers and joined by an "x", as in
                             // 1080x1920.
                             return std::to_string(static_cast<int>(info.param.rect.max.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.rect.max.y));
                         });

// The way a player comes to the upgrade window: the inventory's upgrade button. Closing it shows the
// new level in the inventory's list at once.
class UpgradeFromInventoryTest : public testing::ItemWindowsTest {
protected:
    void TearDown() override {
        ItemWindowsTest::TearDown();
        RandomSource::Global().Unseed();
    }
};

TEST_F(UpgradeFromInventoryTest, TheInventoryOpensTheUpgradeWindowAndShowsTheNewLevelWhenItCloses) {
    // Level 2 is certain to succeed, so no seed has to be chosen for this attempt.
    ItemInstance& helm = Give("Iron Helm", 2);
    const ItemInstance& scroll = Give("Upgrade Scroll");
    OpenInventory();
    ASSERT_TRUE(Window().IsVisible());
    ASSERT_EQ(ShownRowNames(), std::vector<std::string>{"Iron Helm"});
    EXPECT_EQ(Row("Iron Helm").ItemLevelText()->GetText(), "+2");
    TapButton(Window().UpgradeItemButton());
    UpgradeItemWindow& upgrade = *UpgradeItemWindow::FindInScene();
    ASSERT_TRUE(upgrade.IsVisible()) << "the inventory's upgrade button opens the upgrade window";

    // Opens a place and taps the row of the wanted item. There is no scrolling here, since the
    // inventory holds just one helm and one scroll.
    auto choose = [&](SlotType type, const ItemInstance& item) {
        TapButton(upgrade.Slot(type)->SelectButton());
        for (SelectItemRowUI* row : SelectItemWindow::Instance()->ShownRows()) {
            if (row->Shows(item.GetItemID()))
                TapButton(row->SelectItemButton());
        }
        ASSERT_EQ(upgrade.Slot(type)->CurrentItem(), &item);
    };
    choose(SlotType::Item, helm);
    choose(SlotType::UpgradeScroll, scroll);
    // The inventory stays open behind the upgrade window, which is what allows its row to be read
    // before and after the closing.
    TapButton(upgrade.UpgradeButton());
    ASSERT_EQ(helm.lvl, 3) << "level 2 never fails";
    OKPopupWindow::Instance()->ConfirmAndCloseWindow();
    SettleFades();
    // The helm itself is already at level 3 here; only the inventory's row still shows the level
    // from when the list was last filled.
    EXPECT_EQ(Row("Iron Helm").ItemLevelText()->GetText(), "+2")
        << "the inventory waits for the window to close";
    TapButton(upgrade.CloseButton());
    EXPECT_FALSE(upgrade.IsOpen());
    EXPECT_TRUE(Window().IsVisible());
    // Closing the upgrade window is what refreshes the list: the row changes without the inventory
    // being opened again.
    EXPECT_EQ(Row("Iron Helm").ItemLevelText()->GetText(), "+3");
}
}  // namespace
}  // namespace orc::game
