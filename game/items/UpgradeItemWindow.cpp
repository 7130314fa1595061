/*
 * Drives the upgrade of one item from the contents of several slots. Each slot change refreshes
 * the button and the description, both worked out afresh from what the slots hold at that moment.
 * Pressing the button gathers the item and materials, makes one attempt and, unless it is refused,
 * reports the outcome and empties the slots. Opening starts with empty slots, and closing brings
 * the inventory window up to date. The slots must be registered before the window wakes, since
 * that is when it subscribes to them.
 */
#include "game/items/UpgradeItemWindow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/GameTexts.h"
#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"
#include "game/items/SelectItemRowUI.h"
#include "game/items/SelectItemSlotUI.h"
#include "game/ui/OKPopupWindow.h"
#include "game/ui/buildings/SceneWindow.h"
#include "game/ui/items/InventoryWindow.h"

namespace orc::game {

namespace {
using SlotType = Enums::UpgradeSlotType;
}  // namespace

UpgradeItemWindow* UpgradeItemWindow::FindInScene() {
    // Null when there is no current world, as well as when the scene holds no such window.
    const World* world = World::Current();
    return world == nullptr ? nullptr : FindSceneWindow<UpgradeItemWindow>(*world);
}

void UpgradeItemWindow::Awake() {
    WindowBehaviour<UpgradeItemWindow>::Awake();
    if (!IsTheInstance())
        return;
    if (ButtonWithText* button = _upgradeButton.Get())
        _upgradeClicked = button->OnClickAction.Connect([this] { UpgradeItem(); });
    for (const auto& [type, slot] : _upgradeItemSlots) {
        if (SelectItemSlotUI* shown = slot.Get())
            _slotConnections.emplace_back(shown->OnItemSelected.Connect([this] { RefreshUpgradeButton(); }));
    }
    // Sets the button and texts once by hand, since no slot signal may have come yet.
    RefreshUpgradeButton();
    // The inventory's upgrade button opens this window; it shows only once the window is there.
    if (InventoryWindow* inventory = FindSceneWindow<InventoryWindow>(world())) {
        // The opener is kept by another window, so it holds a Ref and checks it on each call
        // instead of capturing this.
        Ref<UpgradeItemWindow> self(this);
        inventory->SetUpgradeItemWindowOpener([self] {
            if (UpgradeItemWindow* window = self.Get())
                window->ShowWindow();
        });
    }
}

void UpgradeItemWindow::ShowWindow() {
    // Read before the base call, which changes the state. Showing a window that is already open
    // keeps the choices in its slots.
    const bool wasOpen = IsOpen();
    WindowBehaviour<UpgradeItemWindow>::ShowWindow();
    // The places empty themselves when shown; a window reopened while it was still fading out
    // was never hidden, so it empties them here.
    if (!wasOpen)
        ClearAllSlots();
}

void UpgradeItemWindow::CloseWindow() {
    // Also read before the base call, so closing a window that is already closed neither refreshes
    // the inventory nor calls the callback again.
    const bool wasOpen = IsOpen();
    WindowBehaviour<UpgradeItemWindow>::CloseWindow();
    // Not while the scene takes the window down: what lies behind may be going too.
    if (!wasOpen || !gameObject().ActiveInHierarchy())
        return;
    // Levels changed and items gone show in the inventory at once.
    if (InventoryWindow* inventory = FindSceneWindow<InventoryWindow>(world()))
        inventory->RefreshPanel();
    if (_onWindowClosed)
        _onWindowClosed();
}

// Null both for a type that was not registered and for a slot that no longer exists, so callers
// check just once.
SelectItemSlotUI* UpgradeItemWindow::Slot(Enums::UpgradeSlotType type) const {
    const auto it = _upgradeItemSlots.find(type);
    return it == _upgradeItemSlots.end() ? nullptr : it->second.Get();
}

void UpgradeItemWindow::RefreshUpgradeButton() {
    const SelectItemSlotUI* item = Slot(SlotType::Item);
    const SelectItemSlotUI* scroll = Slot(SlotType::UpgradeScroll);
    // Only the item and the scroll are required; the modifier and the stone are optional.
    // CurrentItem looks in the inventory, so an item that has left it counts as not chosen.
    const bool ready = item != nullptr && item->CurrentItem() != nullptr && scroll != nullptr &&
                       scroll->CurrentItem() != nullptr;
    if (ButtonWithText* button = _upgradeButton.Get())
        button->RefreshButtonState(ready);
    // Called from here so that a single handler per slot keeps both the button and the texts
    // current.
    RefreshDescription();
}

void UpgradeItemWindow::RefreshDescription() {
    const SelectItemSlotUI* itemSlot = Slot(SlotType::Item);
    const ItemInstance* item = itemSlot == nullptr ? nullptr : itemSlot->CurrentItem();
    const SelectItemSlotUI* modifier = Slot(SlotType::UpgradeModifier);
    const SelectItemSlotUI* stone = Slot(SlotType::UpgradeStone);
    const bool withModifier = modifier != nullptr && modifier->CurrentItem() != nullptr;
    const bool withStone = stone != nullptr && stone->CurrentItem() != nullptr;
    // The 0 for no item is not displayed, because the chance and risk lines are both hidden in
    // that case.
    const float chance = item == nullptr ? 0.0f : ItemUpgrading::ChanceOfSuccess(*item, withModifier);
    if (Text* name = _itemNameText.Get())
        name->SetText(item == nullptr ? std::string(kChooseItemText) : SelectItemRowUI::RowText(*item));
    if (Text* line = _chanceText.Get()) {
        line->SetText(item == nullptr ? std::string() : ChanceLine(chance));
        line->gameObject().SetActive(item != nullptr);
    }
    if (Text* risk = _riskText.Get()) {
        risk->SetText(kRiskText);
        // The warning shows only when the attempt can fail and no stone is chosen. It compares the
        // raw chance, so 0.996 keeps the warning although the line above it reads 100%.
        risk->gameObject().SetActive(item != nullptr && chance < 1.0f && !withStone);
    }
}

std::string UpgradeItemWindow::ChanceLine(float chance) {
    // Away from zero at halves, as every number shown; 0.16 is 16%, not 15.999...
    const long percent = std::lround(static_cast<double>(chance) * 100.0);
    return "Chance of success: " + std::to_string(percent) + "%";
}

void UpgradeItemWindow::UpgradeItem() {
    GlobalControl* hub = KingdomHub();
    Inventory* inventory = hub == nullptr ? nullptr : hub->GetInventory();
    SelectItemSlotUI* itemSlot = Slot(SlotType::Item);
    // Looked up again at the press, since the item may have left the inventory after the button
    // was last refreshed.
    ItemInstance* item = itemSlot == nullptr ? nullptr : itemSlot->CurrentItem();
    if (inventory == nullptr || item == nullptr)
        return;
    // An empty or absent slot gives null. A missing scroll is not stopped here but goes on to
    // Attempt as null.
    auto held = [this](SlotType type) -> const ItemInstance* {
        const SelectItemSlotUI* slot = Slot(type);
        return slot == nullptr ? nullptr : slot->CurrentItem();
    };
    ItemUpgrading::Materials materials;
    materials.scroll = held(SlotType::UpgradeScroll);
    materials.modifier = held(SlotType::UpgradeModifier);
    materials.stone = held(SlotType::UpgradeStone);
    _lastResult = ItemUpgrading::Attempt(*inventory, *item, materials);
    // A refused attempt shows no popup and leaves the slots filled, so the player's choices stay
    // in place.
    if (_lastResult == ItemUpgrading::Result::Refused)
        return;
    ShowResultPopup(_lastResult == ItemUpgrading::Result::Upgraded);
    // Each slot held its item for this attempt only, so the next one starts from an empty choice.
    ClearAllSlots();
}

void UpgradeItemWindow::ShowResultPopup(bool upgradeResult) {
    // Without a popup window the result goes unannounced, but the caller still empties the slots.
    if (!OKPopupWindow::HasInstance())
        return;
    Message message;
    message.MessageBody =
        upgradeResult ? GameTexts::ITEM_UPGRADED_SUCCESSFULLY : GameTexts::ITEM_UPGRADING_FAILED;
    message.ConfirmButtonText = kConfirmText;
    message.DeclineButtonText = kDeclineText;
    OKPopupWindow::Instance()->ShowPopup(std::move(message));
}

void UpgradeItemWindow::ClearAllSlots() {
    for (const auto& [type, slot] : _upgradeItemSlots) {
        if (SelectItemSlotUI* shown = slot.Get())
            shown->Clear();
    }
    // Each Clear above already triggers a refresh through the slot's signal; this call covers the
    // case where no slot is left to send one.
    RefreshUpgradeButton();
}

}  // namespace orc::game
