#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/buildings/CircularProgressBarUI.h"

namespace orc::game {

// The ring above the gold farm: the gold of each payment.
class GoldCircularProgressBarUI : public CircularProgressBarUI {
public:
    void RefreshProgressBarValues(Enums::BuildingUpgradeType upgradeType) override;
    void Refresh() override;

    void SetGoldPerTickValueText(Text* label) { _goldPerTickValueText = label; }
    Text* GoldPerTickValueText() const { return _goldPerTickValueText.Get(); }

private:
    Ref<Text> _goldPerTickValueText;
};

}  // namespace orc::game
