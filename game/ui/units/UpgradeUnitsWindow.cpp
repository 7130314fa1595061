/*
 * Drives the units window from a counter that the previous and next buttons move.
 * RefreshActiveUnit turns the counter into an unlocked type, stores it as the active unit, and
 * then brings the bar, figure, texts, stat lines and lock panel in step with it. A
 * UnitStatsChanged event takes the shorter path through ReloadValues, which keeps the type and
 * rereads its numbers.
 */
#include "game/ui/units/UpgradeUnitsWindow.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "game/buildings/KingdomHub.h"
#include "game/core/EventStream.h"
#include "game/progression/UnitManager.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/ui/buildings/SceneWindow.h"
#include "game/ui/units/AddStatPointUI.h"
#include "game/ui/units/UnitLockUI.h"
#include "game/ui/units/UpdateXPBar.h"

namespace orc::game {

UpgradeUnitsWindow* UpgradeUnitsWindow::FindInScene() {
    const World* world = World::Current();
    return world == nullptr ? nullptr : FindSceneWindow<UpgradeUnitsWindow>(*world);
}

// With three types, counters 0, 1, 2, 3 give indexes 0, 1, 2, 0, and -1, -2, -3 give 1, 2, 0. The
// empty list is answered first, as the modulo below would divide by zero.
Enums::UnitNames UpgradeUnitsWindow::UnitAtCounter(const std::vector<Enums::UnitNames>& unlockedUnits,
                                                   int counter) {
    if (unlockedUnits.empty())
        return Enums::UnitNames::Swordsman;
    // In 64 bits, so the most negative counter has a magnitude too.
    const long long magnitude = std::llabs(static_cast<long long>(counter));
    return unlockedUnits[static_cast<std::size_t>(magnitude % static_cast<long long>(unlockedUnits.size()))];
}

void UpgradeUnitsWindow::Awake() {
    WindowBehaviour<UpgradeUnitsWindow>::Awake();
    // A second copy of the window must not connect the buttons or listen for events.
    if (!IsTheInstance())
        return;
    if (ButtonWithText* previous = _prevButton.Get())
        _previousClicked = previous->OnClickAction.Connect([this] { ShowPreviousUnit(); });
    if (ButtonWithText* next = _nextButton.Get())
        _nextClicked = next->OnClickAction.Connect([this] { ShowNextUnit(); });
    _statsChanged = EventStream::AddListener(Enums::EventTypes::UnitStatsChanged, this,
                                             &UpgradeUnitsWindow::ReloadValues);
    _activeUnit = Enums::UnitNames::Swordsman;
}

void UpgradeUnitsWindow::OnDestroy() {
    _statsChanged.Disconnect();
    WindowBehaviour<UpgradeUnitsWindow>::OnDestroy();
}

void UpgradeUnitsWindow::ShowWindow() {
    WindowBehaviour<UpgradeUnitsWindow>::ShowWindow();
    AnalyticsEventsManager::SendButtonClickedEvent("show_units_panel");
    // Types may have been unlocked and points earned while the window was closed, so opening it
    // rereads them.
    RefreshActiveUnit();
}

void UpgradeUnitsWindow::ShowNextUnit() {
    // The counter stops at the limits of int, because signed overflow is undefined.
    if (_counter < std::numeric_limits<int>::max())
        ++_counter;
    RefreshActiveUnit();
}

void UpgradeUnitsWindow::ShowPreviousUnit() {
    if (_counter > std::numeric_limits<int>::min())
        --_counter;
    RefreshActiveUnit();
}

void UpgradeUnitsWindow::RefreshActiveUnit() {
    const UnitManager* cards = UnitManager::HasInstance() ? UnitManager::Instance() : nullptr;
    // Without a unit manager the window still has one type to show.
    const std::vector<Enums::UnitNames> unlocked =
        cards == nullptr ? std::vector<Enums::UnitNames>{Enums::UnitNames::Swordsman}
                         : cards->GetUnlockedUnits();
    // The counter is not reset when the list grows, so the same value can land elsewhere: 3 is
    // index 1 among two types but index 0 among three. The steps below depend on this assignment,
    // as ReloadValues and RefreshLockPanel read _activeUnit.
    _activeUnit = UnitAtCounter(unlocked, _counter);
    if (UpdateXPBar* bar = _xpBar.Get())
        bar->ChangeUnitType(_activeUnit);
    ShowShowroomCharacter(_activeUnit);
    ReloadValues();
    RefreshLockPanel();
}

void UpgradeUnitsWindow::ChangeActiveUnit(Enums::UnitNames unitName) {
    if (unitName == _activeUnit)
        return;
    _activeUnit = unitName;
    ShowShowroomCharacter(unitName);
    // An open window shows one type throughout.
    if (UpdateXPBar* bar = _xpBar.Get())
        bar->ChangeUnitType(unitName);
}

void UpgradeUnitsWindow::ReloadValues() {
    const GlobalControl* hub = KingdomHub();
    const UnitXPManager* experience = hub == nullptr ? nullptr : hub->GetUnitXPManager();
    // Without an experience manager the window shows level 0 and no points, and both stat lines
    // are told that there is nothing to spend.
    const int level = experience == nullptr ? 0 : experience->GetCurrentLevel(_activeUnit);
    const int points = experience == nullptr ? 0 : experience->GetPointsToSpend(_activeUnit);
    if (Text* name = _unitNameText.Get())
        name->SetText(Enums::GetEnumName(_activeUnit));
    if (Text* levelText = _levelText.Get())
        levelText->SetText("Level: " + std::to_string(level));
    if (Text* pointsText = _skillPointsText.Get())
        pointsText->SetText("Skill points: " + std::to_string(points));
    if (AddStatPointUI* health = _hpStatUI.Get())
        health->Reload(_activeUnit, points > 0);
    if (AddStatPointUI* strength = _strStatUI.Get())
        strength->Reload(_activeUnit, points > 0);
}

void UpgradeUnitsWindow::RefreshLockPanel() {
    const GlobalControl* hub = KingdomHub();
    // Without a hub the type counts as below its maximum, so the experience bar stays visible.
    const bool reachedMax = hub != nullptr && hub->HasUnitReachedMaxLevel(_activeUnit);
    if (UnitLockUI* panel = _unitLockUI.Get())
        panel->RefreshPanel(reachedMax, _activeUnit);
    if (UpdateXPBar* bar = _xpBar.Get())
        bar->gameObject().SetActive(!reachedMax);
}

void UpgradeUnitsWindow::ShowShowroomCharacter(Enums::UnitNames unit) {
    // Goes through the whole list, so the figure shown before is switched off. A type without a
    // figure leaves none showing.
    for (const auto& [type, figure] : _showroomCharacters) {
        if (GameObject* shown = figure.Get())
            shown->SetActive(type == unit);
    }
}

GameObject* UpgradeUnitsWindow::ShowroomCharacter(Enums::UnitNames unit) const {
    // SetShowroomCharacter appends without replacing, so for a type entered twice the first entry
    // is returned.
    for (const auto& [type, figure] : _showroomCharacters) {
        if (type == unit)
            return figure.Get();
    }
    return nullptr;
}

}  // namespace orc::game
