#pragma once

#include <optional>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/core/Uuid.h"
#include "game/ui/items/ItemViews.h"

namespace orc::game {

class ItemInstance;

// One equipment slot of the inventory window: the worn item's picture on its grade's frame and its
// level, or the slot's faint outline when nothing is worn there. A tap on a filled slot selects it
// (the selection frame shows), a second tap lets it go; a tap on an empty slot does nothing.
class ItemSlotUI : public Component {
public:
    // The slot when it was selected, null when it was let go.
    Signal<ItemSlotUI*> OnSlotStateChanged;

    void InitSlotUI(const ItemInstance& item);
    void HideSlotUI();
    void SetupSlotBackground();
    // The slot's tap.
    void OnPointerClick();
    void SelectSlot();
    void UnselectSlot();
    // Forgets the worn item and hands it back (null when none was shown or it is gone).
    const ItemInstance* UnequipItem();
    void TurnOffStatDisplays();
    void RefreshLevelTextState(bool shown);
    void SetSlotFrameState(bool shown);

    // The worn item shown, or null.
    const ItemInstance* CurrentItem() const;
    bool IsSelected() const { return _isSelected; }
    Enums::ItemSlots Slot() const { return _slot; }

    // --- Authored parts, set before the slot wakes -----------------------------------------------
    void SetSlot(Enums::ItemSlots slot) { _slot = slot; }
    void SetButton(Button* button) { _button = button; }
    void SetSlotImage(Image* icon) { _slotImage = icon; }
    void SetSlotFrameImage(GameObject* frame) { _slotFrameImage = frame; }
    void SetSlotBackgroundImage(Image* background) { _slotBackgroundImage = background; }
    // The slot's outline, shown while it is empty.
    void SetEmptySlotImage(GameObject* outline) { _emptySlotImage = outline; }
    // The level and what it is shown on (shown and hidden with it), if anything.
    void SetItemLevelText(Text* label, GameObject* badge = nullptr) {
        _itemLevelText = label;
        _itemLevelBadge = badge;
    }
    void SetStatDisplays(ItemViews::StatDisplays displays) { _statDisplays = std::move(displays); }
    Button* SlotButton() const { return _button.Get(); }
    Image* SlotImage() const { return _slotImage.Get(); }
    GameObject* SlotFrameImage() const { return _slotFrameImage.Get(); }
    Image* SlotBackgroundImage() const { return _slotBackgroundImage.Get(); }
    GameObject* EmptySlotImage() const { return _emptySlotImage.Get(); }
    Text* ItemLevelText() const { return _itemLevelText.Get(); }

protected:
    void Awake() override;

private:
    Enums::ItemSlots _slot = Enums::ItemSlots::Weapon;
    Ref<Button> _button;
    Ref<Image> _slotImage;
    Ref<GameObject> _slotFrameImage;
    Ref<Image> _slotBackgroundImage;
    Ref<GameObject> _emptySlotImage;
    Ref<Text> _itemLevelText;
    Ref<GameObject> _itemLevelBadge;
    ItemViews::StatDisplays _statDisplays;
    std::optional<Uuid> _currentItem;
    bool _isSelected = false;
};

}  // namespace orc::game
