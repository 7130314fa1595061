#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace orc::game {

// A picture with an optional name under it: an item a level drops, a unit card and its unit type.
class InfoTile : public Component {
public:
    // Sets the picture, and the name when the tile has a name label, and shows the tile.
    void InitTile(const std::string& sprite, const std::string& name);

    // --- Authored parts ------------------------------------------------------------------------
    void SetIcon(Image* icon) { _icon = icon; }
    void SetNameText(Text* name) { _nameText = name; }
    Image* Icon() const { return _icon.Get(); }
    Text* NameText() const { return _nameText.Get(); }

private:
    Ref<Image> _icon;
    Ref<Text> _nameText;
};

}  // namespace orc::game
