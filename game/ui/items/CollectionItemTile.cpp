/*
 * Fills or empties one album tile and breaks long names over two lines. InitTile sets the picture
 * and name first and then switches icon, label and placeholder together; IsFilled reads the state
 * back from the placeholder, not from a field.
 */
#include "game/ui/items/CollectionItemTile.h"

namespace orc::game {

void CollectionItemTile::InitTile(const std::optional<CollectionItemInfo>& entry) {
    // A tile without an icon counts as empty even when it has an entry, which also lets the next
    // block use `_icon` unchecked.
    const bool filled = entry.has_value() && _icon.Get() != nullptr;
    if (filled) {
        _icon->SetSprite(entry->icon);
        if (Text* label = _descText.Get())
            label->SetText(FitName(entry->itemName, _charactersPerLine));
    }
    // The picture and the name belong to a filled tile only; the placeholder covers an empty one.
    if (Image* icon = _icon.Get())
        icon->gameObject().SetActive(filled);
    if (Text* label = _descText.Get())
        label->gameObject().SetActive(filled);
    if (GameObject* locked = _inactivePanel.Get())
        locked->SetActive(!filled);
    gameObject().SetActive(true);
}

bool CollectionItemTile::IsFilled() const {
    const GameObject* locked = _inactivePanel.Get();
    // A tile with no placeholder set always reports itself filled.
    return locked == nullptr || !locked->ActiveSelf();
}

std::string CollectionItemTile::FitName(const std::string& name, std::size_t charactersPerLine) {
    if (name.size() <= charactersPerLine)
        return name;
    const std::size_t middle = name.size() / 2;
    std::size_t best = std::string::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != ' ')
            continue;
        // The positions are unsigned, so the smaller is taken from the larger to avoid wrapping
        // round.
        const auto distance = [middle](std::size_t at) { return at > middle ? at - middle : middle - at; };
        // "Iron Sword of Dawn" has 18 characters and its middle at 9; the spaces at 4, 10 and 13
        // lie 5, 1 and 4 away, so it splits into "Iron Sword" and "of Dawn". On a tie the earlier
        // space stays.
        if (best == std::string::npos || distance(i) < distance(best))
            best = i;
    }
    // A long name without a space is returned whole, so it can exceed the limit.
    if (best == std::string::npos)
        return name;
    return name.substr(0, best) + "\n" + name.substr(best + 1);
}

}  // namespace orc::game
