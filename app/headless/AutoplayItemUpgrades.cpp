/*
 * Upgrades items by tapping through the inventory, the upgrade window and the selection list, one
 * step per call. OpenWhenUseful starts the trip; after that HandleOpenWindows looks for the
 * topmost open window and makes the next tap there: the inventory leads to the upgrade window, an
 * empty slot leads to the list, and a row in the list fills the slot. Between calls plan_
 * remembers the wanted item and what was already tried, while restUntil_ keeps the bot away after
 * it closed the window. Attempts collect in attempts_ until TakeAttempts hands them over.
 */
#include "app/headless/AutoplayItemUpgrades.h"

#include "app/headless/AutoplayTaps.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/GlobalControl.h"
#include "game/items/FunctionalItemSchema.h"
#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"
#include "game/items/ItemSchema.h"
#include "game/items/ItemUpgrading.h"
#include "game/items/SelectItemRowUI.h"
#include "game/items/SelectItemSlotUI.h"
#include "game/items/SelectItemWindow.h"
#include "game/items/UpgradeItemWindow.h"
#include "game/ui/BottomBar.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/items/InventoryWindow.h"

namespace orc::app {

namespace {

using game::Enums;
using SlotType = Enums::UpgradeSlotType;
using Kind = Enums::FunctionalItemTypes;

// Game seconds the bot leaves the window alone after closing it without an attempt.
constexpr double kRestSeconds = 20.0;
// Places filled (or tried) in one opening before the bot gives up on it.
constexpr int kMostChoicesPerOpening = 8;

// A missing or hidden button counts as not tapped, so callers can pass on a lookup result
// unchecked.
bool Tap(World& world, orc::Button* button) {
    return button != nullptr && button->gameObject().ActiveInHierarchy() &&
           AutoplayTaps::TapIfReady(world, button);
}

// Callers only test the result against null; which piece goes in is settled later by the row
// tapped in the selection list.
const game::ItemInstance* FirstMaterial(const game::Inventory& inventory, Kind kind) {
    for (const auto& item : inventory.Items()) {
        if (item && game::SelectItemWindow::IsCorrectTypeItem(*item, kind))
            return item.get();
    }
    return nullptr;
}

game::Inventory* HubInventory() {
    return game::GlobalControl::HasInstance() ? game::GlobalControl::Instance()->GetInventory() : nullptr;
}

}  // namespace

const game::ItemInstance* AutoplayItemUpgrades::ChooseItem(const game::Inventory& inventory) {
    // Chances are compared as if an owned modifier were used, because HandleUpgradeWindow asks for
    // one whenever the attempt could fail.
    const bool modifier = FirstMaterial(inventory, Kind::UpgradeModifier) != nullptr;
    const bool stone = FirstMaterial(inventory, Kind::UpgradeStone) != nullptr;
    const game::ItemInstance* best = nullptr;
    // Below any real chance, so that an item with a chance of 0 can still be chosen.
    float bestChance = -1.0f;
    bool bestWorn = false;
    for (const auto& item : inventory.Items()) {
        if (!item || !game::ItemUpgrading::CanBeUpgraded(*item))
            continue;
        const float chance = game::ItemUpgrading::ChanceOfSuccess(*item, modifier);
        const bool worn = inventory.IsEquipped(*item);
        // Without a stone, a worn item with a chance of 0.8 is passed over, while one at 1.0 stays
        // in the running because it cannot fail.
        if (worn && chance < 1.0f && !stone)
            continue;
        // On equal chances a worn item replaces an unworn one, but not another worn one. With an
        // unworn item at 0.5 followed by two worn ones at 0.5, the first worn one wins.
        if (chance > bestChance || (chance == bestChance && worn && !bestWorn)) {
            best = item.get();
            bestChance = chance;
            bestWorn = worn;
        }
    }
    return best;
}

bool AutoplayItemUpgrades::WantsToUpgrade(World& world, const game::GlobalControl& hub) const {
    const game::Inventory* inventory = hub.GetInventory();
    // Only the scroll is a condition here, as an attempt can go ahead without a modifier or a
    // stone.
    return inventory != nullptr && world.time().time >= restUntil_ &&
           FirstMaterial(*inventory, Kind::UpgradeScroll) != nullptr && ChooseItem(*inventory) != nullptr;
}

// The way in is the inventory: the bottom bar's button, then the inventory's upgrade button.
bool AutoplayItemUpgrades::OpenWhenUseful(World& world, game::GlobalControl& hub) {
    // With no upgrade window in the scene the trip could not get past the inventory, so it is not
    // begun.
    if (!WantsToUpgrade(world, hub) || game::UpgradeItemWindow::FindInScene() == nullptr)
        return false;
    const game::BottomBar* bar = game::BottomBar::HasInstance() ? game::BottomBar::Instance() : nullptr;
    if (bar == nullptr || !Tap(world, bar->OpenInventoryButton()))
        return false;
    // Set only once the tap went through: it gives HandleOpenWindows leave to close this inventory
    // later.
    openedInventory_ = true;
    return true;
}

bool AutoplayItemUpgrades::HandleOpenWindows(World& world, bool play, bool& waiting) {
    // The list lies over the upgrade window, so it goes first.
    if (auto* list = OpenWindow<game::SelectItemWindow>()) {
        waiting = true;
        if (!list->IsVisible())
            return false;
        return play ? HandleSelectionList(world) : Tap(world, list->CloseButton());
    }
    if (auto* window = OpenWindow<game::UpgradeItemWindow>()) {
        waiting = true;
        if (!window->IsVisible())
            return false;
        game::Inventory* inventory = HubInventory();
        return play && inventory != nullptr ? HandleUpgradeWindow(world, *inventory)
                                            : CloseUpgradeWindow(world);
    }
    // An open inventory gets its upgrade button pressed when there is an upgrade to make; one the
    // bot opened only for that is closed again afterwards, any other is left to the equipping.
    auto* inventoryWindow = OpenWindow<game::InventoryWindow>();
    if (inventoryWindow == nullptr) {
        // However the inventory was closed, the trip is over. A flag left set would make the bot
        // close an inventory that was opened for another purpose.
        openedInventory_ = false;
        return false;
    }
    const game::GlobalControl* hub =
        game::GlobalControl::HasInstance() ? game::GlobalControl::Instance() : nullptr;
    // Closing the upgrade window starts the rest, so this turns false right afterwards and the
    // inventory is closed instead of leading straight back in.
    const bool upgrade = play && hub != nullptr && WantsToUpgrade(world, *hub);
    if (!upgrade && !openedInventory_)
        return false;
    waiting = true;
    if (!inventoryWindow->IsVisible())
        return false;
    if (!upgrade) {
        openedInventory_ = false;
        return Tap(world, inventoryWindow->CloseButton());
    }
    // Each opening starts with a fresh plan; an old choice count or old tried flags would cut the
    // new visit short.
    plan_ = {};
    return Tap(world, inventoryWindow->UpgradeItemButton());
}

// Fills one empty slot per call, in the order item, scroll, modifier, stone, and presses the
// upgrade when nothing is left to add. Progress is read from what the slots hold, so a choice that
// did not arrive is noticed on the next call.
bool AutoplayItemUpgrades::HandleUpgradeWindow(World& world, game::Inventory& inventory) {
    game::UpgradeItemWindow& window = *game::UpgradeItemWindow::Instance();
    game::SelectItemSlotUI* itemSlot = window.Slot(SlotType::Item);
    game::SelectItemSlotUI* scrollSlot = window.Slot(SlotType::UpgradeScroll);
    game::SelectItemSlotUI* modifierSlot = window.Slot(SlotType::UpgradeModifier);
    game::SelectItemSlotUI* stoneSlot = window.Slot(SlotType::UpgradeStone);
    // The item and scroll slots are required, whereas a missing modifier or stone slot just skips
    // that step. The limit ends a visit in which a slot stays empty: after eight choices the next
    // call closes the window.
    if (itemSlot == nullptr || scrollSlot == nullptr || plan_.choices >= kMostChoicesPerOpening)
        return CloseUpgradeWindow(world);
    auto choose = [&](game::SelectItemSlotUI* slot) {
        // Counted before the tap, so a button that is not ready uses up a choice too and cannot
        // hold the bot here forever.
        ++plan_.choices;
        return slot != nullptr && Tap(world, slot->SelectButton());
    };

    const game::ItemInstance* item = itemSlot->CurrentItem();
    if (item == nullptr) {
        const game::ItemInstance* wanted = ChooseItem(inventory);
        if (wanted == nullptr || FirstMaterial(inventory, Kind::UpgradeScroll) == nullptr)
            return CloseUpgradeWindow(world);
        // HandleSelectionList finds the row by this ID, so it has to be set before the list opens.
        plan_.item = wanted->GetItemID();
        return choose(itemSlot);
    }
    if (scrollSlot->CurrentItem() == nullptr) {
        if (FirstMaterial(inventory, Kind::UpgradeScroll) == nullptr)
            return CloseUpgradeWindow(world);
        return choose(scrollSlot);
    }
    // The modifier and the stone only go into an attempt that could fail.
    if (game::ItemUpgrading::ChanceOfSuccess(*item, false) < 1.0f && modifierSlot != nullptr &&
        modifierSlot->CurrentItem() == nullptr && !plan_.modifierTried &&
        FirstMaterial(inventory, Kind::UpgradeModifier) != nullptr) {
        // Marked before the tap, so a modifier is asked for once per attempt. If the slot stays
        // empty, the bot goes on without it instead of opening the list again.
        plan_.modifierTried = true;
        return choose(modifierSlot);
    }
    // The chance is worked out again with what is really in the slot: a modifier that lifts 0.8 to
    // 1.0 saves the stone.
    const bool withModifier = modifierSlot != nullptr && modifierSlot->CurrentItem() != nullptr;
    if (game::ItemUpgrading::ChanceOfSuccess(*item, withModifier) < 1.0f && stoneSlot != nullptr &&
        stoneSlot->CurrentItem() == nullptr && !plan_.stoneTried &&
        FirstMaterial(inventory, Kind::UpgradeStone) != nullptr) {
        plan_.stoneTried = true;
        return choose(stoneSlot);
    }

    Attempt attempt;
    attempt.gameSeconds = world.time().time;
    // Name, level and ID are copied before the tap, since a failed attempt can destroy the item
    // and `item` must not be read after it.
    attempt.itemName = item->itemSchema == nullptr ? std::string() : item->itemSchema->name;
    attempt.levelBefore = item->lvl;
    const game::Uuid id = item->GetItemID();
    game::ButtonWithText* upgrade = window.UpgradeButton();
    if (upgrade == nullptr || !Tap(world, upgrade->GetButton()))
        return CloseUpgradeWindow(world);
    // A refused press is not an attempt and goes unreported. Otherwise the item is looked up by
    // its ID, which works even when it no longer exists.
    if (window.LastResult() != game::ItemUpgrading::Result::Refused) {
        attempt.upgraded = window.LastResult() == game::ItemUpgrading::Result::Upgraded;
        attempt.itemKept = game::ItemUpgrading::FindOwned(inventory, id) != nullptr;
        attempts_.push_back(std::move(attempt));
    }
    // The window stays open; with an empty plan the next call can start on another item, with its
    // own count and tried flags.
    plan_ = {};
    return true;
}

bool AutoplayItemUpgrades::HandleSelectionList(World& world) {
    game::SelectItemWindow& list = *game::SelectItemWindow::Instance();
    const game::UpgradeItemWindow* window = game::UpgradeItemWindow::FindInScene();
    const bool forItem = window != nullptr && list.CurrentSelectItemSlot() == window->Slot(SlotType::Item);
    for (game::SelectItemRowUI* row : list.ShownRows()) {
        // Any material of the kind will do; the item must be the one planned.
        if (forItem && !(plan_.item && row->Shows(*plan_.item)))
            continue;
        // A row out of view is dragged into it first, as a player would.
        list.ScrollToRow(*row);
        return Tap(world, row->SelectItemButton());
    }
    // No row fits, so the slot stays empty. Back in the upgrade window, the choice count and the
    // tried flags keep this from repeating without end.
    return Tap(world, list.CloseButton());
}

bool AutoplayItemUpgrades::CloseUpgradeWindow(World& world) {
    game::UpgradeItemWindow* window = game::UpgradeItemWindow::FindInScene();
    if (window == nullptr)
        return false;
    // The rest counts from here even if the close button cannot be tapped yet. Closed at 100
    // seconds, the window is not wanted again before 120.
    restUntil_ = world.time().time + kRestSeconds;
    plan_ = {};
    return Tap(world, window->CloseButton());
}

std::vector<AutoplayItemUpgrades::Attempt> AutoplayItemUpgrades::TakeAttempts() {
    return std::exchange(attempts_, {});
}

}  // namespace orc::app
