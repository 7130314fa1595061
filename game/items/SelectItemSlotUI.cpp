/*
 * Holds one chosen item for the upgrade window and draws it, or a watermark when there is none. A
 * tap opens the selection window, which hands the choice back through PutItemOnSlot. The slot then
 * stores the identifier, redraws and notifies its listeners, in that order.
 */
#include "game/items/SelectItemSlotUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/items/ItemInstance.h"
#include "game/items/ItemSchema.h"
#include "game/items/ItemUpgrading.h"
#include "game/items/SelectItemWindow.h"
#include "game/ui/buildings/SceneWindow.h"

namespace orc::game {

void SelectItemSlotUI::Awake() {
    if (Button* button = _selectButton.Get())
        ButtonExtensions::RegisterButton(*button, [this] { ShowSelectItemWindow(); });
    // Only draws the empty state; unlike Clear it raises no signal.
    ShowItem(nullptr);
}

ItemInstance* SelectItemSlotUI::CurrentItem() const {
    const GlobalControl* hub = KingdomHub();
    const Inventory* inventory = hub == nullptr ? nullptr : hub->GetInventory();
    if (!_currentItemId || inventory == nullptr)
        return nullptr;
    return ItemUpgrading::FindOwned(*inventory, *_currentItemId);
}

void SelectItemSlotUI::PutItemOnSlot(const ItemInstance* item) {
    if (item == nullptr)
        _currentItemId.reset();
    else
        _currentItemId = item->GetItemID();
    ShowItem(item);
    // Raised last, so a listener that asks for CurrentItem already gets the new choice. It is also
    // raised when the same item is put again or an empty slot is cleared.
    OnItemSelected.Emit();
}

void SelectItemSlotUI::ShowItem(const ItemInstance* item) {
    // An item without a schema is drawn like an empty slot, although its identifier is still held.
    const ItemSchema* schema = item == nullptr ? nullptr : item->itemSchema;
    if (Image* image = _itemImage.Get()) {
        image->SetSprite(schema == nullptr ? std::string() : schema->icon);
        image->gameObject().SetActive(schema != nullptr);
    }
    if (Image* watermark = _itemWatermarkImage.Get())
        watermark->gameObject().SetActive(schema == nullptr);
    if (Image* frame = _itemFrameImage.Get()) {
        const std::string* sprite =
            schema == nullptr ? nullptr : GameResourcesDatabase::GetItemFrameSprite(schema->grade);
        frame->SetSprite(sprite == nullptr ? std::string() : *sprite);
        frame->gameObject().SetActive(sprite != nullptr);
    }
}

void SelectEquippableItemSlotUI::ShowSelectItemWindow() {
    // The filter's type picks the window's overload, and the slot passes itself so that the choice
    // comes back here. With no window in the scene a tap does nothing.
    if (SelectItemWindow* window = FindSceneWindow<SelectItemWindow>(world()))
        window->ShowWindowWithFilter(SelectFilter(), *this);
}

void SelectFunctionalItemSlotUI::ShowSelectItemWindow() {
    if (SelectItemWindow* window = FindSceneWindow<SelectItemWindow>(world()))
        window->ShowWindowWithFilter(SelectFilter(), *this);
}

}  // namespace orc::game
