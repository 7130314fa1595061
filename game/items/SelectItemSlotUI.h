#pragma once

#include <optional>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Enums.h"
#include "game/core/Uuid.h"

namespace orc::game {

class ItemInstance;

// One place of the upgrade window that holds the item chosen for one purpose. It remembers the
// item by its identifier and finds it in the inventory when asked, so an item that left the
// inventory meanwhile is simply not there. It empties itself whenever it is shown again.
class SelectItemSlotUI : public Component {
public:
    // Raised whenever the slot's item changes (also to none).
    Signal<> OnItemSelected;

    // The chosen item, still owned; null when the slot is empty.
    ItemInstance* CurrentItem() const;
    // Takes `item` (none allowed) and shows its picture, or the watermark when empty.
    void PutItemOnSlot(const ItemInstance* item);
    void Clear() { PutItemOnSlot(nullptr); }

    // Opens the selection window with this slot's filter.
    virtual void ShowSelectItemWindow() = 0;

    // --- Authored parts, set before the slot wakes -----------------------------------------------
    void SetItemImage(Image* image) { _itemImage = image; }
    void SetItemWatermarkImage(Image* image) { _itemWatermarkImage = image; }
    void SetSelectButton(Button* button) { _selectButton = button; }
    // Optional: the grade frame of the chosen item.
    void SetItemFrameImage(Image* image) { _itemFrameImage = image; }
    Image* ItemImage() const { return _itemImage.Get(); }
    Image* ItemWatermarkImage() const { return _itemWatermarkImage.Get(); }
    Button* SelectButton() const { return _selectButton.Get(); }
    Image* ItemFrameImage() const { return _itemFrameImage.Get(); }

protected:
    void Awake() override;
    void OnEnable() override { Clear(); }

private:
    void ShowItem(const ItemInstance* item);

    Ref<Image> _itemImage;
    Ref<Image> _itemWatermarkImage;
    Ref<Button> _selectButton;
    Ref<Image> _itemFrameImage;
    std::optional<Uuid> _currentItemId;
};

// The Item place: equippable items of the kinds in its filter.
class SelectEquippableItemSlotUI : public SelectItemSlotUI {
public:
    void ShowSelectItemWindow() override;

    void SetSelectFilter(Enums::EquippableItemTypes filter) { _selectFilter = filter; }
    Enums::EquippableItemTypes SelectFilter() const { return _selectFilter; }

private:
    Enums::EquippableItemTypes _selectFilter = Enums::EquippableItemTypes::Weapon |
                                               Enums::EquippableItemTypes::Armor |
                                               Enums::EquippableItemTypes::Jewelr;
};

// A material place: the scroll, the modifier or the stone.
class SelectFunctionalItemSlotUI : public SelectItemSlotUI {
public:
    void ShowSelectItemWindow() override;

    void SetSelectFilter(Enums::FunctionalItemTypes filter) { _selectFilter = filter; }
    Enums::FunctionalItemTypes SelectFilter() const { return _selectFilter; }

private:
    Enums::FunctionalItemTypes _selectFilter = Enums::FunctionalItemTypes::UpgradeScroll;
};

}  // namespace orc::game
