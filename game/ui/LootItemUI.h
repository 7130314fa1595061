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

    // Sets the picture and text and shows the line.
    void Refresh(const std::string& itemIcon, const std::string& itemDesc);

    Image* ItemIcon() const { return _itemIcon.Get(); }
    Text* ItemDesc() const { return _itemDesc.Get(); }

private:
    Ref<Image> _itemIcon;
    Ref<Text> _itemDesc;
};

}  // namespace orc::game
