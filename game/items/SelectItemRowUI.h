#pragma once

#include <optional>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Uuid.h"

namespace orc::game {

class ItemInstance;

// One owned item in the selection window: its picture, its name with the level above 0, and the
// button that chooses it. Rows are reused, so a row remembers only the identifier of its item.
class SelectItemRowUI : public Component {
public:
    // One notification for every row: a row was pressed, with the item it shows (still owned).
    static Signal<ItemInstance&>& OnItemSelected();

    // Fills the row with `item` and shows it.
    void Init(const ItemInstance& item);
    // The item shown, still owned; null when it left the inventory.
    ItemInstance* CurrentItem() const;
    bool Shows(const Uuid& id) const { return _currentItem && *_currentItem == id; }

    // "Name", or "Name (+3)" above level 0.
    static std::string RowText(const ItemInstance& item);

    // --- Authored parts, set before the row wakes ------------------------------------------------
    void SetItemIcon(Image* icon) { _itemIcon = icon; }
    void SetItemNameText(Text* label) { _itemNameText = label; }
    void SetSelectItemButton(Button* button) { _selectItemButton = button; }
    // Optional: the grade frame behind the picture.
    void SetItemFrameImage(Image* image) { _itemFrameImage = image; }
    Image* ItemIcon() const { return _itemIcon.Get(); }
    Text* ItemNameText() const { return _itemNameText.Get(); }
    Button* SelectItemButton() const { return _selectItemButton.Get(); }
    Image* ItemFrameImage() const { return _itemFrameImage.Get(); }

protected:
    void Awake() override;

private:
    void OnPressed();

    Ref<Image> _itemIcon;
    Ref<Text> _itemNameText;
    Ref<Button> _selectItemButton;
    Ref<Image> _itemFrameImage;
    std::optional<Uuid> _currentItem;
};

}  // namespace orc::game
