/*
 * Shows one inventory item in a list row and announces presses through a signal shared by all
 * rows. Filling a row stores the item's identifier rather than its address, and a press looks the
 * item up again before announcing it. A press on an item that has since left the inventory
 * therefore does nothing.
 */
#include "game/items/SelectItemRowUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/items/ItemInstance.h"
#include "game/items/ItemSchema.h"
#include "game/items/ItemUpgrading.h"

namespace orc::game {

// Built on the first call and kept until the program ends, so a listener with a shorter life has
// to disconnect.
Signal<ItemInstance&>& SelectItemRowUI::OnItemSelected() {
    static Signal<ItemInstance&> selected;
    return selected;
}

// Without a schema the name is empty, but a level above 0 still adds its suffix.
std::string SelectItemRowUI::RowText(const ItemInstance& item) {
    std::string text = item.itemSchema == nullptr ? std::string() : item.itemSchema->name;
    if (item.lvl > 0)
        text += " (+" + std::to_string(item.lvl) + ")";
    return text;
}

void SelectItemRowUI::Awake() {
    if (Button* button = _selectItemButton.Get())
        ButtonExtensions::RegisterButton(*button, [this] { OnPressed(); });
}

void SelectItemRowUI::Init(const ItemInstance& item) {
    _currentItem = item.GetItemID();
    const ItemSchema* schema = item.itemSchema;
    if (Image* icon = _itemIcon.Get())
        icon->SetSprite(schema == nullptr ? std::string() : schema->icon);
    if (Text* name = _itemNameText.Get())
        name->SetText(RowText(item));
    if (Image* frame = _itemFrameImage.Get()) {
        // May be null with or without a schema, so the pointer is tested again before it is read.
        const std::string* sprite =
            schema == nullptr ? nullptr : GameResourcesDatabase::GetItemFrameSprite(schema->grade);
        frame->SetSprite(sprite == nullptr ? std::string() : *sprite);
    }
    gameObject().SetActive(true);
}

ItemInstance* SelectItemRowUI::CurrentItem() const {
    const GlobalControl* hub = KingdomHub();
    const Inventory* inventory = hub == nullptr ? nullptr : hub->GetInventory();
    if (!_currentItem || inventory == nullptr)
        return nullptr;
    return ItemUpgrading::FindOwned(*inventory, *_currentItem);
}

void SelectItemRowUI::OnPressed() {
    if (ItemInstance* item = CurrentItem())
        OnItemSelected().Emit(*item);
}

}  // namespace orc::game
