/*
 * Fills one row of an item list from an item and turns taps on it into selection notices. The row
 * keeps only the item's identifier and looks the item up again whenever it is asked for, so an
 * item that has gone yields null rather than a stale pointer. A tap flips the selection and emits;
 * Refresh and the unselecting calls from the window change the marker silently.
 */
#include "game/ui/items/EquippableItemRowUI.h"

#include "game/core/ButtonExtensions.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"
#include "game/items/ItemSchema.h"
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

void EquippableItemRowUI::Awake() {
    if (Button* button = _button.Get())
        ButtonExtensions::RegisterButton(*button, [this] { OnPointerClick(); });
}

void EquippableItemRowUI::Refresh(const ItemInstance& item) {
    _currentItem = item.GetItemID();
    if (Text* level = _itemLevelText.Get())
        level->SetText(ItemViews::LevelText(item));
    const ItemSchema* schema = item.itemSchema;
    if (Image* icon = _itemIcon.Get(); icon != nullptr && schema != nullptr)
        icon->SetSprite(schema->icon);
    if (Text* name = _itemNameText.Get(); name != nullptr && schema != nullptr)
        name->SetText(schema->name);
    if (Image* frame = _itemFrameImage.Get(); frame != nullptr && schema != nullptr) {
        const std::string* sprite = GameResourcesDatabase::GetItemFrameSprite(schema->grade);
        frame->SetSprite(sprite == nullptr ? std::string() : *sprite);
    }
    // A row is reused for different items, so a selection left from the one before is dropped
    // here.
    UnselectItem();
    ItemViews::ShowItemStats(_statDisplays, item);
    const Inventory* inventory = ItemViews::PlayerInventory();
    if (GameObject* worn = _equippedText.Get())
        worn->SetActive(inventory != nullptr && inventory->IsEquipped(item));
    gameObject().SetActive(true);
}

void EquippableItemRowUI::OnPointerClick() {
    if (!_isSelected) {
        // Marked before the signal goes out: the window answers by unselecting each row whose item
        // isn't the chosen one, and this row passes that check by its identifier.
        SelectItem();
        OnItemStateChanged.Emit(CurrentItem());
        AnalyticsEventsManager::SendButtonClickedEvent("select_item");
    } else {
        UnselectItem();
        OnItemStateChanged.Emit(nullptr);
        AnalyticsEventsManager::SendButtonClickedEvent("unselect_item");
    }
}

void EquippableItemRowUI::SelectItem() {
    _isSelected = true;
    SetSelectedMarker(true);
}

void EquippableItemRowUI::UnselectItem() {
    _isSelected = false;
    SetSelectedMarker(false);
}

void EquippableItemRowUI::SetSelectedMarker(bool shown) {
    if (GameObject* marker = _itemSelectedImage.Get())
        marker->SetActive(shown);
}

bool EquippableItemRowUI::IsSelectedItem(const ItemInstance* item) const {
    return item != nullptr && _currentItem && item->GetItemID() == *_currentItem;
}

void EquippableItemRowUI::TurnOffStatDisplays() {
    ItemViews::HideAll(_statDisplays);
}

void EquippableItemRowUI::RegisterItemCallback(std::function<void(const ItemInstance*)> onItemClicked) {
    // Replaces only the connection held in _receiver; an empty function leaves the row without
    // one.
    _receiver.Disconnect();
    if (onItemClicked)
        _receiver = OnItemStateChanged.Connect(std::move(onItemClicked));
}

const ItemInstance* EquippableItemRowUI::CurrentItem() const {
    return ItemViews::FindOwned(_currentItem);
}

}  // namespace orc::game
