/*
 * Adds up the unspent skill points and shows them on a badge, once at Start and again after each
 * points or level-up event. Awake connects those events and the button, and OnDestroy drops the
 * event connections. Refresh reads the points from the kingdom hub's experience manager and leaves
 * the badge as it is while there is none.
 */
#include "game/ui/units/UpdateSkillPoints.h"

#include <optional>
#include <string>

#include "game/buildings/KingdomHub.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/EventStream.h"
#include "game/ui/units/UpgradeUnitsWindow.h"

namespace orc::game {

void UpdateSkillPoints::Awake() {
    _pointsModified =
        EventStream::AddListener(Enums::EventTypes::SkillPointsModified, this, &UpdateSkillPoints::Refresh);
    _levelledUp =
        EventStream::AddListener(Enums::EventTypes::UnitLevelledUp, this, &UpdateSkillPoints::Refresh);
    if (Button* button = _showUpgradeUnitsWindowButton.Get()) {
        // The window is looked up at the click, so it need not exist yet when this component
        // wakes.
        ButtonExtensions::RegisterButton(*button, [] {
            if (UpgradeUnitsWindow* window = UpgradeUnitsWindow::FindInScene())
                window->ShowWindow();
        });
    }
}

void UpdateSkillPoints::Start() {
    Refresh();
}

void UpdateSkillPoints::OnDestroy() {
    _pointsModified.Disconnect();
    _levelledUp.Disconnect();
}

void UpdateSkillPoints::Refresh() {
    const GlobalControl* hub = KingdomHub();
    const UnitXPManager* experience = hub == nullptr ? nullptr : hub->GetUnitXPManager();
    if (experience == nullptr)
        return;
    // Only a window that is already awake: the badge refreshes in the scene's first frame, before
    // the windows are.
    UpgradeUnitsWindow* window = UpgradeUnitsWindow::HasInstance() ? UpgradeUnitsWindow::Instance() : nullptr;
    const Enums::UnitNames active = window == nullptr ? Enums::UnitNames::Swordsman : window->ActiveUnit();
    const int activePoints = experience->GetPointsToSpend(active);
    // Wider than the int points of a single type, so the sum cannot overflow.
    long long total = 0;
    std::optional<Enums::UnitNames> candidate;
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>()) {
        const int points = experience->GetPointsToSpend(unit);
        total += points;
        // Stays empty while the active type has points; otherwise a later type with points
        // replaces an earlier one.
        if (activePoints <= 0 && points > 0)
            candidate = unit;
    }
    if (candidate && window != nullptr)
        window->ChangeActiveUnit(*candidate);
    if (GameObject* badge = skillPointNotifier.Get())
        badge->SetActive(total > 0);
    // At a total of zero the label keeps its last number, as the badge is off then.
    if (Text* text = skillPointNotifierText.Get(); text != nullptr && total > 0)
        text->SetText(std::to_string(total));
}

}  // namespace orc::game
