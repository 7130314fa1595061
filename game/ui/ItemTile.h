#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"

namespace orc::game {

class ItemInstance;

// One reward of a list: a picture and what it is ("1.5k", "250 XP", "Short Bow").
class ItemTile : public Component {
public:
    static constexpr std::string_view kXpSuffix = " XP";

    // The resource's icon and the amount as a short number.
    void InitTile(Enums::ResourceType resourceType, int amount);
    // The icon of the unit type's building and the amount as a short number followed by " XP".
    void InitTile(Enums::UnitNames unitNames, int xpAmount);
    // The item's icon and name, in the frame of its grade.
    void InitTile(const ItemInstance& item);
    // Sets both and shows the tile.
    void RefreshTile(const std::string& desc, const std::string& icon);

    // --- Authored parts ------------------------------------------------------------------------
    void SetIcon(Image* icon) { _icon = icon; }
    void SetDescText(Text* desc) { _descText = desc; }
    // Optional: the grade frame behind an item's picture, hidden for anything else.
    void SetFrame(Image* frame) { _frame = frame; }
    Image* Icon() const { return _icon.Get(); }
    Text* DescText() const { return _descText.Get(); }
    Image* Frame() const { return _frame.Get(); }

private:
    void ShowFrame(const std::string* sprite);

    Ref<Image> _icon;
    Ref<Text> _descText;
    Ref<Image> _frame;
};

}  // namespace orc::game
