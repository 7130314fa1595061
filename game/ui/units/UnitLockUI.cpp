/*
 * Shows or hides the notice about the highest level and leads from it to the cards window.
 * RefreshPanel stores the unit type even when it hides the panel, so OpenCardsWindow can fall back
 * on it when the scene has no units window.
 */
#include "game/ui/units/UnitLockUI.h"

#include "engine/core/GameObject.h"
#include "game/core/GameTexts.h"
#include "game/progression/UnitManager.h"
#include "game/ui/units/CardsWindow.h"
#include "game/ui/units/UpgradeUnitsWindow.h"

namespace orc::game {

void UnitLockUI::Awake() {
    if (ButtonWithText* button = _cardsButton.Get())
        _cardsClicked = button->OnClickAction.Connect([this] { OpenCardsWindow(); });
}

void UnitLockUI::RefreshPanel(bool hasUnitReachedMaxLevel, Enums::UnitNames unit) {
    _unit = unit;
    gameObject().SetActive(hasUnitReachedMaxLevel);
    if (!hasUnitReachedMaxLevel)
        return;
    const UnitManager* cards = UnitManager::HasInstance() ? UnitManager::Instance() : nullptr;
    if (Text* text = _maxLevelReachedText.Get())
        text->SetText(GameTexts::GetUnitMaxLevelReachedText(
            cards == nullptr ? 1 : cards->GetUnitCardNextGradeLevel(unit)));
}

void UnitLockUI::OpenCardsWindow() {
    UpgradeUnitsWindow* units = UpgradeUnitsWindow::FindInScene();
    // The units window's active type takes precedence over the stored one, and it is read before
    // that window is closed below.
    if (CardsWindow* window = CardsWindow::FindInScene())
        window->ShowWindow(units == nullptr ? _unit : units->ActiveUnit());
    if (units != nullptr)
        units->CloseWindow();
}

}  // namespace orc::game
