/*
 * Fills a tile's picture and name, skipping whichever part is absent, then activates its object to
 * show it.
 */
#include "game/ui/InfoTile.h"

#include "engine/core/GameObject.h"

namespace orc::game {

void InfoTile::InitTile(const std::string& sprite, const std::string& name) {
    if (Image* icon = _icon.Get())
        icon->SetSprite(sprite);
    if (Text* label = _nameText.Get())
        label->SetText(name);
    gameObject().SetActive(true);
}

}  // namespace orc::game
