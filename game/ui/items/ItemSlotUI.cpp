/*
 * Shows one equipment slot in either of two states, filled by InitSlotUI or emptied by HideSlotUI,
 * and reports taps on a filled one. The item is held by identifier and looked up on demand, so the
 * background depends on _currentItem being set or cleared beforehand. A tap emits the slot itself
 * or null; SelectSlot and UnselectSlot change only the flag and the frame.
 */
#include "game/ui/items/ItemSlotUI.h"

#include <string>

#include "game/core/ButtonExtensions.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/items/ItemInstance.h"
#include "game/items/ItemSchema.h"
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get())
        target->SetActive(shown);
}
// Takes the raw pointer from a Ref's Get(), so an unset part is passed over.
void SetShown(Component* component, bool shown) {
    if (component != nullptr)
        component->gameObject().SetActive(shown);
}
}  // namespace

void ItemSlotUI::Awake() {
    if (Button* button = _button.Get())
        ButtonExtensions::RegisterButton(*button, [this] { OnPointerClick(); });
}

void ItemSlotUI::InitSlotUI(const ItemInstance& item) {
    TurnOffStatDisplays();
    // Stored before SetupSlotBackground, which finds the item, and from it the grade's frame,
    // through this identifier.
    _currentItem = item.GetItemID();
    if (Image* icon = _slotImage.Get()) {
        if (item.itemSchema != nullptr)
            icon->SetSprite(item.itemSchema->icon);
        SetShown(icon, true);
    }
    SetShown(_emptySlotImage, false);
    if (Text* level = _itemLevelText.Get())
        level->SetText(ItemViews::LevelText(item));
    RefreshLevelTextState(true);
    ItemViews::ShowItemStats(_statDisplays, item);
    SetupSlotBackground();
    UnselectSlot();
}

void ItemSlotUI::HideSlotUI() {
    UnselectSlot();
    // Cleared before the background is set up, so that no frame is found and the background is
    // hidden.
    _currentItem.reset();
    SetupSlotBackground();
    RefreshLevelTextState(false);
    SetShown(_slotImage.Get(), false);
    SetShown(_emptySlotImage, true);
    TurnOffStatDisplays();
}

void ItemSlotUI::SetupSlotBackground() {
    Image* background = _slotBackgroundImage.Get();
    if (background == nullptr)
        return;
    const ItemInstance* item = CurrentItem();
    const std::string* frame = item == nullptr || item->itemSchema == nullptr
                                   ? nullptr
                                   : GameResourcesDatabase::GetItemFrameSprite(item->itemSchema->grade);
    // An empty slot has no grade to show.
    SetShown(background, frame != nullptr);
    if (frame != nullptr)
        background->SetSprite(*frame);
}

void ItemSlotUI::OnPointerClick() {
    if (!_currentItem)
        return;
    if (!_isSelected) {
        SelectSlot();
        // The slot is already selected when the window hears of it; the window then unselects the
        // other slots, telling them apart by pointer.
        OnSlotStateChanged.Emit(this);
        AnalyticsEventsManager::SendButtonClickedEvent("select_item_slot");
    } else {
        UnselectSlot();
        OnSlotStateChanged.Emit(nullptr);
        AnalyticsEventsManager::SendButtonClickedEvent("unselect_item_slot");
    }
}

void ItemSlotUI::SelectSlot() {
    _isSelected = true;
    SetSlotFrameState(true);
}

void ItemSlotUI::UnselectSlot() {
    _isSelected = false;
    SetSlotFrameState(false);
}

const ItemInstance* ItemSlotUI::UnequipItem() {
    // Looked up before the identifier is cleared, since afterwards it could not be found. The
    // pictures stay as they were until InitSlotUI or HideSlotUI runs.
    const ItemInstance* item = CurrentItem();
    _currentItem.reset();
    return item;
}

void ItemSlotUI::TurnOffStatDisplays() {
    ItemViews::HideAll(_statDisplays);
}

void ItemSlotUI::RefreshLevelTextState(bool shown) {
    SetShown(_itemLevelText.Get(), shown);
    SetShown(_itemLevelBadge, shown);
}

void ItemSlotUI::SetSlotFrameState(bool shown) {
    SetShown(_slotFrameImage, shown);
}

const ItemInstance* ItemSlotUI::CurrentItem() const {
    return ItemViews::FindOwned(_currentItem);
}

}  // namespace orc::game
