#include "game/ui/ResourceBarUI.h"

#include <string>

#include "engine/core/World.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GlobalControl.h"

namespace orc::game {

void ResourceBarUI::Start() {
    if (Image* icon = _resourceIcon.Get()) {
        const std::string* sprite = GameResourcesDatabase::GetResourceIcon(_resourceType);
        // Without a catalogue the resource's own name is the sprite name ("Gold").
        icon->SetSprite(sprite != nullptr ? *sprite : Enums::GetEnumName(_resourceType));
    }
    // The hub of the scene, never a new one: a counter has nothing to show without a wallet.
    GlobalControl* hub = world().FindFirst<GlobalControl>(true);
    GameResource* resource = hub != nullptr ? hub->GetGameResource(_resourceType) : nullptr;
    if (resource == nullptr)
        return;
    _amountChanged = resource->OnResourceAmountChanged.Connect(
        [this](GameResource& changed) { RefreshResourceAmountText(changed); });
    RefreshResourceAmountText(*resource);
}

void ResourceBarUI::OnDestroy() {
    _amountChanged.Disconnect();
}

void ResourceBarUI::RefreshResourceAmountText(const GameResource& gameResource) {
    if (Text* label = _resourceAmountText.Get())
        label->SetText(std::to_string(gameResource.GetResourceAmount()));
}

}  // namespace orc::game
