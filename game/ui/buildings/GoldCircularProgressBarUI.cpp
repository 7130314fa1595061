/*
 * Keeps a single label showing the building's GoldPerTick value, rewritten when that upgrade
 * changes or a full refresh is requested.
 */
#include "game/ui/buildings/GoldCircularProgressBarUI.h"

namespace orc::game {

void GoldCircularProgressBarUI::RefreshProgressBarValues(Enums::BuildingUpgradeType upgradeType) {
    if (upgradeType == Enums::BuildingUpgradeType::GoldPerTick)
        Refresh();
}

void GoldCircularProgressBarUI::Refresh() {
    if (Text* label = _goldPerTickValueText.Get())
        label->SetText(StatText(Enums::BuildingUpgradeType::GoldPerTick));
}

}  // namespace orc::game
