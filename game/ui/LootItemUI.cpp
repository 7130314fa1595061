/*
 * Fills one line of the loot popup, passing over a part that is not set, and switches the line and
 * its frame on as needed.
 */
#include "game/ui/LootItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace orc::game {

void LootItemUI::Refresh(const std::string& itemIcon, const std::string& itemDesc) {
    if (Image* icon = _itemIcon.Get())
        icon->SetSprite(itemIcon);
    if (Text* desc = _itemDesc.Get())
        desc->SetText(itemDesc);
    gameObject().SetActive(true);
}

void LootItemUI::SetFrame(const std::string& sprite) {
    Image* frame = _itemFrame.Get();
    if (frame == nullptr)
        return;
    frame->SetSprite(sprite);
    // Set in both directions, because a reused line may have had its frame hidden.
    frame->gameObject().SetActive(!sprite.empty());
}

}  // namespace orc::game
