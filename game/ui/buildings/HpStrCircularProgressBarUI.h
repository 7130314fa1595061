#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/buildings/CircularProgressBarUI.h"

namespace orc::game {

// The ring above a unit building: the Strength and Health its next unit gets.
class HpStrCircularProgressBarUI : public CircularProgressBarUI {
public:
    void RefreshProgressBarValues(Enums::BuildingUpgradeType upgradeType) override;
    void Refresh() override;

    void SetStrValueText(Text* label) { _strValueText = label; }
    void SetHpValueText(Text* label) { _hpValueText = label; }
    Text* StrValueText() const { return _strValueText.Get(); }
    Text* HpValueText() const { return _hpValueText.Get(); }

private:
    void RefreshStrength();
    void RefreshHealth();

    Ref<Text> _strValueText;
    Ref<Text> _hpValueText;
};

}  // namespace orc::game
