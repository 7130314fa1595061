/*
 * Sets up the item windows in a running game scene and drives them by taps, for tests that derive
 * from the fixture here. The catalogue is put in place while the fixture is constructed, before
 * SetUp brings up the scene that reads it. Tests then give items and cards through the inventory
 * and the unit manager, open a window from the bottom bar and act on it through buttons and list
 * rows. Each tap lets the fades settle before the next step. Windows and managers are looked up
 * afresh on each call, so they must exist in the current scene when asked for.
 */
#pragma once

#include <string>
#include <vector>

#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"
#include "game/progression/UnitManager.h"
#include "game/ui/BottomBar.h"
#include "game/ui/items/CollectionsWindow.h"
#include "game/ui/items/EquippableItemRowUI.h"
#include "game/ui/items/InventoryWindow.h"
#include "game/ui/items/ItemSlotUI.h"
#include "tests/game/items/ItemsTestSupport.h"
#include "tests/game/progression/UnitCardsTestSupport.h"
#include "tests/game/ui/buildings/BuildingWindowsTestSupport.h"

namespace orc::game::testing {

// The kingdom's cards catalogue with a few items of each kind, the grade frames and the mob
// pictures: two Ranged weapons and a Ranged cap, a Melee helm, a Magic staff and a scroll.
inline std::unique_ptr<GameCatalogue> ItemWindowsCatalogue() {
    using namespace items_test;
    auto catalogue = CardsCatalogue();
    // Takes the schema by value, so the class is set on a copy that is then handed on to AddItem.
    auto ranged = [](EquippableItemSchema item) {
        item.characterClass = Enums::CharacterClass::Ranged;
        return item;
    };
    AddItem(*catalogue, ranged(MakeEquippable("Hunting Bow", Slot::Weapon, 0, 10, Grade::Rare)));
    AddItem(*catalogue, ranged(MakeEquippable("Long Bow", Slot::Weapon, 0, 20, Grade::Epic)));
    AddItem(*catalogue, ranged(MakeEquippable("Leather Cap", Slot::Head, 10)));
    AddItem(*catalogue, ranged(MakeEquippable("Copper Ring", Slot::Finger, 4, 1)));
    EquippableItemSchema helm = MakeEquippable("Iron Helm", Slot::Head, 30);
    helm.characterClass = Enums::CharacterClass::Melee;
    AddItem(*catalogue, std::move(helm));
    EquippableItemSchema staff = MakeEquippable("Oak Staff", Slot::Weapon, 0, 8);
    staff.characterClass = Enums::CharacterClass::Magic;
    AddItem(*catalogue, std::move(staff));
    AddFunctional(*catalogue, "Upgrade Scroll", Enums::FunctionalItemTypes::UpgradeScroll);
    // Loops over the enum values, so a grade added later gets a frame path without a change here.
    for (const auto grade : Enums::GetEnumValues<Grade>())
        catalogue->itemsFrameSprites[grade] = "Frames/" + Enums::GetEnumName(grade);
    for (const auto enemy : Enums::GetEnumValues<Enums::EnemyUnitNames>())
        catalogue->enemiesIcons[enemy] = "Icons/Enemies/" + Enums::GetEnumName(enemy);
    return catalogue;
}

// The real game scene on a phone with the item windows' catalogue; items are given to the
// player's inventory and the windows driven by taps.
class ItemWindowsTest : public BuildingWindowsTest {
protected:
    // The unit manager's class state is cleared before the base builds the scene, so nothing
    // carried over from an earlier test reaches it.
    void SetUp() override {
        UnitManager::ResetClassStateForTests();
        BuildingWindowsTest::SetUp();
        ASSERT_TRUE(UnitManager::HasInstance());
    }
    // Runs in the reverse order of SetUp: the scene goes first, and the class state is cleared
    // once nothing in the scene uses it.
    void TearDown() override {
        BuildingWindowsTest::TearDown();
        UnitManager::ResetClassStateForTests();
    }

    Inventory& Items() { return *Hub()->GetInventory(); }
    UnitManager& Cards() { return *UnitManager::Instance(); }
    // Searches by exact, case-sensitive name and gives nullptr when the catalogue has no such
    // item.
    const ItemSchema* Schema(const std::string& name) const {
        for (const ItemSchema* item : GameResourcesDatabase::GetAllItems()) {
            if (item->name == name)
                return item;
        }
        return nullptr;
    }
    // Uses a non-fatal check because gtest's fatal ones need a function returning void. The
    // returned reference lets a caller equip the item it has just given.
    ItemInstance& Give(const std::string& name, int level = 1) {
        const ItemSchema* schema = Schema(name);
        EXPECT_NE(schema, nullptr) << name;
        return Items().AddItem(ItemInstance(schema, level));
    }
    // Unlocks the type as the unit window would, paying for it.
    void Unlock(Enums::UnitNames unit) {
        // One card and 50 Gold are what the upgrade is given to work with. The Gold amount is set
        // rather than added, so a test that needs its own balance must set it after this call.
        Cards().AddCards(unit, 1);
        Hub()->GetGameResource(Enums::ResourceType::Gold)->SetResourceAmount(50);
        ASSERT_TRUE(Cards().UpgradeUnit(unit));
    }

    // A missing button, or one the tap can't reach, ends this helper with a failure. Fades are
    // settled afterwards because the next tap or check may depend on them.
    void TapButton(const Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(TapOn(world, *button)) << button->gameObject().Name() << " is not on screen";
        SettleFades();
    }
    void TapButton(const ButtonWithText* button) {
        ASSERT_NE(button, nullptr);
        TapButton(button->GetButton());
    }

    InventoryWindow& Window() { return *InventoryWindow::FindInScene(); }
    CollectionsWindow& Album() { return *CollectionsWindow::FindInScene(); }
    void OpenInventory() { TapButton(BottomBar::Instance()->OpenInventoryButton()); }
    void OpenCollections() { TapButton(BottomBar::Instance()->OpenCollectionsWindowButton()); }
    // Shows the type by stepping with the next button.
    void StepTo(Enums::UnitNames unit) {
        // Stops after eight presses, so a type that never comes up fails the check below instead
        // of looping forever. No press is made when the type is already shown.
        for (int i = 0; i < 8 && Window().CurrentClassShown() != unit; ++i)
            TapButton(Window().NextUnitButton());
        ASSERT_EQ(Window().CurrentClassShown(), unit);
    }
    std::vector<std::string> ShownRowNames() {
        std::vector<std::string> names;
        for (const EquippableItemRowUI* row : Window().ShownItemRows())
            names.push_back(row->ItemNameText()->GetText());
        return names;
    }
    // Matches the shown text and returns the first hit, so among rows with equal names the topmost
    // in the list's order is taken. Without a match it records a failure and falls back to the
    // first row, which requires a list that isn't empty.
    EquippableItemRowUI& Row(const std::string& name) {
        for (EquippableItemRowUI* row : Window().ShownItemRows()) {
            if (row->ItemNameText()->GetText() == name)
                return *row;
        }
        ADD_FAILURE() << "no row shows " << name;
        return *Window().ShownItemRows().front();
    }
    // The row's tap, as a player makes it: the list is scrolled to the row first when needed.
    void TapRow(const std::string& name) {
        EquippableItemRowUI& row = Row(name);
        // Starts from the top because the loop scrolls in one direction; a row above the current
        // position would otherwise not be reached. Forty steps bound the search.
        Window().Scroll()->SetVerticalNormalizedPosition(1.0f);
        for (int i = 0; i < 40 && !RowInView(row); ++i)
            Window().Scroll()->OnScroll(ScrollDown());
        TapButton(row.RowButton());
    }
    // Compares vertical edges, touching included. With a view from 100 to 500, a row from 440 to
    // 500 is in view and one from 480 to 520 is not, so a half-clipped row is scrolled further
    // before it is tapped.
    bool RowInView(const EquippableItemRowUI& row) {
        const UiRect view = *RectTransform::Of(Window().Scroll()->gameObject()).ScreenRect();
        const UiRect rect = *RectTransform::Of(row.gameObject()).ScreenRect();
        return rect.min.y >= view.min.y && rect.max.y <= view.max.y;
    }
    static PointerEventData ScrollDown() {
        PointerEventData data;
        // A negative y scrolls down the list, one unit per event.
        data.scrollDelta = {0, -1};
        return data;
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so the catalogue
    // outlasts the scene that uses it.
    ScopedCatalogue itemsCatalogue{ItemWindowsCatalogue()};
};

}  // namespace orc::game::testing
