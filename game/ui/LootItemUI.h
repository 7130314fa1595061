#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace orc::game {

// One line of the loot popup: a picture and what it is.
class LootItemUI : public Component {
public:
    void SetItemIcon(Image* icon) { _itemIcon = icon; }
    void SetItemDesc(Text* desc) { _itemDesc = desc; }
    // The grade frame behind an item's picture (none for cards).
    void SetItemFrame(Image* frame) { _itemFrame = frame; }

    // Sets the picture and text and shows the line.
    void Refresh(const std::string& itemIcon, const std::string& itemDesc);
    // Shows `sprite` behind the picture; an empty name hides the frame.
    void SetFrame(const std::string& sprite);

    Image* ItemIcon() const { return _itemIcon.Get(); }
    Text* ItemDesc() const { return _itemDesc.Get(); }
    Image* ItemFrame() const { return _itemFrame.Get(); }

private:
    Ref<Image> _itemIcon;
    Ref<Text> _itemDesc;
    Ref<Image> _itemFrame;
};

}  // namespace orc::game
