/*
 * Shows one statistic of a unit type and spends a stat point on it. Reload stores the unit,
 * gathers its statistics and writes the value; a press goes through AddStatPoint to the experience
 * manager, then fires UnitStatsChanged. AddStatPoint does not rewrite the label, so the new value
 * shows only after another Reload.
 */
#include "game/ui/units/AddStatPointUI.h"

#include <string>

#include "game/battle/UnitStatisticsManager.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/DecimalText.h"
#include "game/core/EventStream.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

void AddStatPointUI::Awake() {
    if (Image* icon = _statIcon.Get()) {
        const std::string* sprite = GameResourcesDatabase::GetStatIcon(_unitStatType);
        icon->SetSprite(sprite == nullptr ? std::string() : *sprite);
    }
    if (ButtonWithText* button = _addStatButton.Get())
        _addStatClicked = button->OnClickAction.Connect([this] { AddStatPoint(); });
}

void AddStatPointUI::Reload(Enums::UnitNames activeUnit, bool addButtonShouldBeActive) {
    // AddStatPoint spends on the unit kept here, which is Swordsman until the first Reload.
    _activeUnit = activeUnit;
    const GlobalControl* hub = KingdomHub();
    const UnitXPManager* experience = hub == nullptr ? nullptr : hub->GetUnitXPManager();
    PlayerUnitStatistics stats = UnitStatisticsManager::GetPlayerUnitStatistics(activeUnit);
    // The bonuses join as a base addition before ReloadStatistics, and the value is read after it;
    // without an experience manager they are left out.
    if (experience != nullptr)
        stats.AddModifier(_unitStatType, Enums::StatModifierTypes::BaseAddition,
                          static_cast<float>(experience->GetBonuses(activeUnit, _unitStatType)));
    stats.ReloadStatistics();
    if (Text* value = _statValueText.Get())
        value->SetText(DecimalText::Fixed(stats.GetBaseStatsWithMods(_unitStatType), 0));
    if (ButtonWithText* button = _addStatButton.Get())
        button->RefreshButtonState(addButtonShouldBeActive);
}

void AddStatPointUI::AddStatPoint() {
    GlobalControl* hub = KingdomHub();
    if (UnitXPManager* experience = hub == nullptr ? nullptr : hub->GetUnitXPManager())
        experience->SpendPoint(_activeUnit, _unitStatType);
    EventStream::FireEvent(Enums::EventTypes::UnitStatsChanged);
    AnalyticsEventsManager::SendButtonClickedEvent("upgrade_unit");
}

}  // namespace orc::game
