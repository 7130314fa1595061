#pragma once

#include <functional>
#include <optional>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Uuid.h"
#include "game/ui/items/ItemViews.h"

namespace orc::game {

class ItemInstance;

// One row of the inventory window's item list: the item's picture on its grade's frame, its level,
// its stat lines and, when any unit type wears it, the worn marker. A tap selects the row, a
// second tap lets it go; either way the window hears of it.
class EquippableItemRowUI : public Component {
public:
    // The row's item when it was selected, null when it was let go.
    Signal<const ItemInstance*> OnItemStateChanged;

    void Refresh(const ItemInstance& item);
    // The row's tap.
    void OnPointerClick();
    void SelectItem();
    void UnselectItem();
    // Whether the row shows this item (compared by identifier); false for null.
    bool IsSelectedItem(const ItemInstance* item) const;
    void TurnOffStatDisplays();
    // Leaves the notification with this one receiver.
    void RegisterItemCallback(std::function<void(const ItemInstance*)> onItemClicked);

    bool IsSelected() const { return _isSelected; }
    // The item shown, or null when it is gone.
    const ItemInstance* CurrentItem() const;

    // --- Authored parts, set before the row wakes ------------------------------------------------
    void SetButton(Button* button) { _button = button; }
    void SetItemIcon(Image* icon) { _itemIcon = icon; }
    void SetItemLevelText(Text* label) { _itemLevelText = label; }
    void SetItemFrameImage(Image* frame) { _itemFrameImage = frame; }
    void SetItemSelectedImage(GameObject* marker) { _itemSelectedImage = marker; }
    void SetEquippedText(GameObject* marker) { _equippedText = marker; }
    void SetItemNameText(Text* label) { _itemNameText = label; }
    void SetStatDisplays(ItemViews::StatDisplays displays) { _statDisplays = std::move(displays); }
    Button* RowButton() const { return _button.Get(); }
    Image* ItemIcon() const { return _itemIcon.Get(); }
    Text* ItemLevelText() const { return _itemLevelText.Get(); }
    Text* ItemNameText() const { return _itemNameText.Get(); }
    Image* ItemFrameImage() const { return _itemFrameImage.Get(); }
    GameObject* ItemSelectedImage() const { return _itemSelectedImage.Get(); }
    GameObject* EquippedText() const { return _equippedText.Get(); }
    const ItemViews::StatDisplays& StatDisplays() const { return _statDisplays; }

protected:
    void Awake() override;

private:
    void SetSelectedMarker(bool shown);

    Ref<Button> _button;
    Ref<Image> _itemIcon;
    Ref<Text> _itemLevelText;
    Ref<Text> _itemNameText;
    Ref<Image> _itemFrameImage;
    Ref<GameObject> _itemSelectedImage;
    Ref<GameObject> _equippedText;
    ItemViews::StatDisplays _statDisplays;
    std::optional<Uuid> _currentItem;
    bool _isSelected = false;
    ScopedConnection _receiver;
};

}  // namespace orc::game
