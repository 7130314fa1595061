#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/core/GameResource.h"

namespace orc::game {

// One resource counter of the heads-up display: the resource's icon and the wallet's amount,
// kept up to date through the resource's amount-change notification.
class ResourceBarUI : public Component {
public:
    void SetResourceType(Enums::ResourceType type) { _resourceType = type; }
    void SetResourceIcon(Image* icon) { _resourceIcon = icon; }
    void SetResourceAmountText(Text* label) { _resourceAmountText = label; }
    Enums::ResourceType ResourceType() const { return _resourceType; }
    Image* ResourceIcon() const { return _resourceIcon.Get(); }
    Text* ResourceAmountText() const { return _resourceAmountText.Get(); }

    void RefreshResourceAmountText(const GameResource& gameResource);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Enums::ResourceType _resourceType = Enums::ResourceType::Gold;
    Ref<Image> _resourceIcon;
    Ref<Text> _resourceAmountText;
    ScopedConnection _amountChanged;
};

}  // namespace orc::game
