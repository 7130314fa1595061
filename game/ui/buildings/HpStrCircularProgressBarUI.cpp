/*
 * Keeps two labels, Strength and Health, in step with the building, rewriting one after its own
 * upgrade and both on a full refresh.
 */
#include "game/ui/buildings/HpStrCircularProgressBarUI.h"

namespace orc::game {

// Upgrade types other than these two leave both labels as they are.
void HpStrCircularProgressBarUI::RefreshProgressBarValues(Enums::BuildingUpgradeType upgradeType) {
    if (upgradeType == Enums::BuildingUpgradeType::Health)
        RefreshHealth();
    else if (upgradeType == Enums::BuildingUpgradeType::Strength)
        RefreshStrength();
}

void HpStrCircularProgressBarUI::Refresh() {
    RefreshStrength();
    RefreshHealth();
}

void HpStrCircularProgressBarUI::RefreshStrength() {
    if (Text* label = _strValueText.Get())
        label->SetText(StatText(Enums::BuildingUpgradeType::Strength));
}

void HpStrCircularProgressBarUI::RefreshHealth() {
    if (Text* label = _hpValueText.Get())
        label->SetText(StatText(Enums::BuildingUpgradeType::Health));
}

}  // namespace orc::game
