#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace orc::game {

// What one album tile shows: a name and its picture.
struct CollectionItemInfo {
    std::string itemName;
    std::string icon;
};

// One tile of the collections album: the entry's picture and name when the player has it, the
// locked placeholder over an empty tile otherwise.
class CollectionItemTile : public Component {
public:
    // Fills the tile with the entry, or shows the placeholder when there is none.
    void InitTile(const std::optional<CollectionItemInfo>& entry);
    bool IsFilled() const;

    // A name split over two lines at the space nearest its middle when it is longer than
    // `charactersPerLine`, so a long name keeps to the tile.
    static std::string FitName(const std::string& name, std::size_t charactersPerLine);

    // --- Authored parts, set before the tile wakes -----------------------------------------------
    void SetIcon(Image* icon) { _icon = icon; }
    void SetDescText(Text* label) { _descText = label; }
    void SetInactivePanel(GameObject* panel) { _inactivePanel = panel; }
    void SetCharactersPerLine(std::size_t characters) { _charactersPerLine = characters; }
    Image* Icon() const { return _icon.Get(); }
    Text* DescText() const { return _descText.Get(); }
    GameObject* InactivePanel() const { return _inactivePanel.Get(); }

private:
    Ref<Image> _icon;
    Ref<Text> _descText;
    Ref<GameObject> _inactivePanel;
    std::size_t _charactersPerLine = 14;
};

}  // namespace orc::game
