/*
 * Puts better items on the unlocked unit types by working the inventory window, one tap or wheel
 * turn per call. NextBetterItem makes the decision throughout: OpenWhenUseful asks it whether a
 * visit pays, and HandleInventoryWindow asks it again on each call, then selects the row, equips,
 * moves to the next type or closes. Because the choice is made afresh from the inventory, no plan
 * is kept between calls. What is kept is nothingToDoAt_, the inventory state at which there was
 * nothing left to improve, which prevents pointless visits.
 */
#include "app/headless/AutoplayItems.h"

#include <utility>

#include "app/headless/AutoplayTaps.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GlobalControl.h"
#include "game/items/EquippableItemSchema.h"
#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"
#include "game/progression/UnitManager.h"
#include "game/ui/BottomBar.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/items/CollectionsWindow.h"
#include "game/ui/items/EquippableItemRowUI.h"
#include "game/ui/items/InventoryWindow.h"

namespace orc::app {

namespace {

using game::Enums;

// How much an item adds to the unit type that wears it.
int Worth(const game::ItemInstance* item) {
    // An empty slot is worth 0, so an item needs Health and Strength above 0 in total to be put
    // there.
    if (item == nullptr)
        return 0;
    return item->GetStat(Enums::UnitStatTypes::Health) + item->GetStat(Enums::UnitStatTypes::Strength);
}

std::vector<Enums::UnitNames> UnlockedUnits() {
    const game::UnitManager* cards =
        game::UnitManager::HasInstance() ? game::UnitManager::Instance() : nullptr;
    // With no unit manager there are no types to dress, so the inventory is not opened for them.
    return cards == nullptr ? std::vector<Enums::UnitNames>{} : cards->GetUnlockedUnits();
}

// The item that `unit` would do best to put on next: for the first slot where an owned item of its
// class that nobody wears beats what is worn there, the best such item. Null when every slot holds
// its best.
const game::ItemInstance* NextBetterItem(const game::Inventory& inventory, Enums::UnitNames unit) {
    // A unit without a class in the mapping has no items to compare, and the lookup below relies
    // on the entry being there.
    if (!game::GameResourcesDatabase::unitClassMapping.Contains(unit))
        return nullptr;
    const Enums::CharacterClass itemClass = game::GameResourcesDatabase::unitClassMapping[unit];
    for (const auto slot : Enums::GetEnumValues<Enums::ItemSlots>()) {
        const game::ItemInstance* best = nullptr;
        // The worn item sets the bar and only a higher worth passes it. With 12 worn and 12 and 15
        // owned, the 15 is returned; with only the 12 owned, nothing is, so equal items are not
        // swapped back and forth.
        int bestWorth = Worth(inventory.GetEquippedItem(unit, slot));
        for (const auto& owned : inventory.Items()) {
            const game::EquippableItemSchema* schema = owned->Equippable();
            if (schema == nullptr || schema->characterClass != itemClass || schema->slot != slot ||
                inventory.IsEquipped(*owned))
                continue;
            if (const int worth = Worth(owned.get()); worth > bestWorth) {
                best = owned.get();
                bestWorth = worth;
            }
        }
        // Later slots wait their turn: once this item is worn, the next call finds this slot
        // settled and moves on.
        if (best != nullptr)
            return best;
    }
    return nullptr;
}

bool Tap(World& world, orc::Button* button) {
    return button != nullptr && button->gameObject().ActiveInHierarchy() &&
           AutoplayTaps::TapIfReady(world, button);
}

// Only the vertical extent matters, since the wheel moves the list up and down.
bool WhollyInside(const UiRect& inner, const UiRect& outer) {
    return inner.min.y >= outer.min.y && inner.max.y <= outer.max.y;
}

}  // namespace

std::tuple<std::size_t, long long, std::size_t> AutoplayItems::InventoryState() const {
    const game::GlobalControl* hub =
        game::GlobalControl::HasInstance() ? game::GlobalControl::Instance() : nullptr;
    const game::Inventory* inventory = hub == nullptr ? nullptr : hub->GetInventory();
    if (inventory == nullptr)
        return {};
    // The sum of levels makes an upgrade count as a change: an item going from +2 to +3 leaves the
    // number of items alone but raises this by one.
    long long levels = 0;
    for (const auto& owned : inventory->Items())
        levels += owned->lvl;
    return {inventory->Items().size(), levels, UnlockedUnits().size()};
}

bool AutoplayItems::OpenWhenUseful(World& world, game::GlobalControl& hub) {
    const game::Inventory* inventory = hub.GetInventory();
    // nothingToDoAt_ starts out empty and then equals no state, so the first call does the full
    // search.
    if (inventory == nullptr || nothingToDoAt_ == InventoryState())
        return false;
    bool useful = false;
    for (const auto unit : UnlockedUnits())
        useful = useful || NextBetterItem(*inventory, unit) != nullptr;
    if (!useful) {
        // Remembering the state saves searching all types and slots on later calls until an item,
        // a level or an unlocked type is added or lost.
        nothingToDoAt_ = InventoryState();
        return false;
    }
    const game::BottomBar* bar = game::BottomBar::HasInstance() ? game::BottomBar::Instance() : nullptr;
    return bar != nullptr && Tap(world, bar->OpenInventoryButton());
}

bool AutoplayItems::HandleOpenWindows(World& world, bool play, bool& waiting) {
    if (auto* album = OpenWindow<game::CollectionsWindow>()) {
        waiting = true;
        // The album is closed even when `play` is set, as there is nothing to equip in it.
        return album->IsVisible() && Tap(world, album->CloseButton());
    }
    if (auto* window = OpenWindow<game::InventoryWindow>()) {
        waiting = true;
        if (!window->IsVisible())
            return false;
        return play ? HandleInventoryWindow(world, *window) : Tap(world, window->CloseButton());
    }
    return false;
}

bool AutoplayItems::HandleInventoryWindow(World& world, game::InventoryWindow& window) {
    const game::GlobalControl* hub =
        game::GlobalControl::HasInstance() ? game::GlobalControl::Instance() : nullptr;
    game::Inventory* inventory = hub == nullptr ? nullptr : hub->GetInventory();
    const Enums::UnitNames shown = window.CurrentClassShown();
    const game::ItemInstance* wanted = inventory == nullptr ? nullptr : NextBetterItem(*inventory, shown);
    if (wanted != nullptr) {
        // Selected: press Equip.
        if (window.CurrentItemSelected() == wanted) {
            game::ButtonWithText* equip = window.EquipButton();
            // Copied before the tap, so that the report does not depend on what equipping does to
            // the item.
            const std::string name = wanted->itemSchema->name;
            const int level = wanted->lvl;
            const Enums::ItemSlots slot = wanted->Equippable()->slot;
            if (equip == nullptr || !equip->Group().Interactable() || !Tap(world, equip->GetButton()))
                return false;
            // The tap alone proves nothing; the item is counted only if the slot now holds it. The
            // turn is used up either way.
            if (inventory->GetEquippedItem(shown, slot) == wanted) {
                ++itemsEquipped_;
                equipped_.push_back({shown, slot, name, level});
            }
            return true;
        }
        for (game::EquippableItemRowUI* row : window.ShownItemRows()) {
            if (!row->IsSelectedItem(wanted))
                continue;
            orc::ScrollRect* scroll = window.Scroll();
            const auto rowRect = RectTransform::Of(row->gameObject()).ScreenRect();
            // If either rectangle is unknown, the scrolling is skipped and the row is tapped where
            // it is.
            const auto viewRect =
                scroll == nullptr ? std::nullopt : RectTransform::Of(scroll->gameObject()).ScreenRect();
            if (rowRect && viewRect && !WhollyInside(*rowRect, *viewRect)) {
                // Out of view: the wheel over the list, toward the row.
                const float notches = rowRect->max.y > viewRect->max.y ? 1.0f : -1.0f;
                // One notch per call: a row sticking out past the upper y edge turns the wheel by
                // 1, any other by -1. The next call measures again, so the list moves step by step
                // until the whole row is in view.
                return world.System<EventSystem>().Scroll(viewRect->Center(), {0, notches});
            }
            if (!row->IsSelected())
                return Tap(world, row->RowButton());
        }
    }
    // This type wears its best: the next type that could wear better, else done.
    if (inventory != nullptr) {
        // The button moves one type on, perhaps to one with nothing to improve; the next call then
        // lands here again and presses on. The shown type is left out because the code above had
        // its chance with it, and counting it could send the bot round in circles.
        for (const auto unit : UnlockedUnits()) {
            if (unit != shown && NextBetterItem(*inventory, unit) != nullptr)
                return Tap(world, window.NextUnitButton());
        }
    }
    // Noted before closing, so that OpenWhenUseful does not open the window again for the same
    // inventory.
    nothingToDoAt_ = InventoryState();
    return Tap(world, window.CloseButton());
}

std::vector<AutoplayItems::Equipped> AutoplayItems::TakeEquipped() {
    return std::exchange(equipped_, {});
}

}  // namespace orc::app
