/*
 * Fills the unit window for one card and carries out the purchase behind both of its buttons.
 * ShowWindow stores the card and Refresh redraws from it, choosing the upgrade or the unlock panel
 * by whether the unit manager reports the type as unlocked. Both buttons lead to UpgradeUnit,
 * which leaves the payment to the manager and then redraws, so a successful unlock swaps the
 * panels at once. The manager is looked up again on each use, and drawing falls back to fixed
 * values when there is none.
 */
#include "game/ui/units/UnitInfoWindow.h"

#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "game/battle/UnitStatisticsManager.h"
#include "game/core/Constants.h"
#include "game/core/UnitConverter.h"
#include "game/progression/UnitManager.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/ui/buildings/SceneWindow.h"

namespace orc::game {

namespace {

using Stat = Enums::UnitStatTypes;

constexpr int kMaxLevelsPerGrade = Constants::UNIT_MAX_LEVEL_PER_GRADE;

std::string Readable(float value) {
    return UnitConverter::ConvertUnitsToReadable(value);
}

// The whole part of what the next grade adds. The factors are single precision, so a gain of
// exactly 20 may come out a hair below it; that must not show as 19.
std::string Gain(float next, float now) {
    // Truncation cuts toward zero, so the slack is added first: 19.99999 becomes 20.00099 and
    // shows as +20, while a true 19.6 becomes 19.601 and still shows as +19.
    constexpr float kRoundingSlack = 0.001f;
    return "+" + Readable(std::trunc(next - now + kRoundingSlack));
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* shown = label.Get())
        shown->SetText(text);
}

const UnitManager* Cards() {
    return UnitManager::HasInstance() ? UnitManager::Instance() : nullptr;
}

// The button's own colour, greyed when only the cards are missing.
void TintButton(ButtonWithText& button, Color own, Constants::Colour tint) {
    Button* target = button.GetButton();
    // Each channel is multiplied by the tint, so a tint channel of 1 keeps the button's own value.
    // A button without a target picture is left alone.
    if (Image* picture = target == nullptr ? nullptr : target->TargetImage())
        picture->SetColor({own.r * tint.R, own.g * tint.G, own.b * tint.B, own.a * tint.A});
}

}  // namespace

UnitInfoWindow* UnitInfoWindow::FindInScene() {
    const World* world = World::Current();
    return world == nullptr ? nullptr : FindSceneWindow<UnitInfoWindow>(*world);
}

void UnitInfoWindow::Awake() {
    WindowBehaviour<UnitInfoWindow>::Awake();
    // A window that is not the instance leaves before connecting, so its buttons never start a
    // purchase.
    if (!IsTheInstance())
        return;
    if (ButtonWithText* upgrade = _upgradeUnitPanel.upgradeUnitButton.Get())
        _upgradeClicked = upgrade->OnClickAction.Connect([this] { UpgradeUnit(); });
    if (ButtonWithText* unlock = _unlockUnitPanel.unlockUnitButton.Get())
        _unlockClicked = unlock->OnClickAction.Connect([this] { UpgradeUnit(); });
}

void UnitInfoWindow::ShowWindow(const UnitCard& unitCard) {
    ShowWindow();
    // Only the address is kept, so the card must outlive its use here. It has to be set before
    // Refresh, which draws nothing without a card.
    _unitCard = &unitCard;
    Refresh();
}

void UnitInfoWindow::Refresh() {
    if (_unitCard == nullptr)
        return;
    const Enums::UnitNames unit = _unitCard->unitName;
    if (Image* avatar = _avatarImage.Get())
        avatar->SetSprite(_unitCard->sprite);
    SetText(_unitNameText, Enums::GetEnumName(unit));
    const UnitManager* cards = Cards();
    // Without a manager the type counts as locked: the unlock panel appears with a price of 0 and
    // its button refreshed as unavailable.
    const bool unlocked = cards != nullptr && cards->IsUnlocked(unit);
    if (GameObject* panel = _upgradeUnitPanel.panel.Get())
        panel->SetActive(unlocked);
    if (GameObject* panel = _unlockUnitPanel.panel.Get())
        panel->SetActive(!unlocked);
    if (unlocked)
        RefreshUpgradePanel(unit);
    else
        RefreshUnlockPanel(unit);
}

void UnitInfoWindow::RefreshUpgradePanel(Enums::UnitNames unit) {
    const UnitManager* cards = Cards();
    const int grade = cards == nullptr ? 0 : cards->GetCurrentCardLevel(unit);
    const PlayerUnitStatistics now = UnitStatisticsManager::GetCurrentUnitStatsForCardLevel(unit, grade);
    // The gains are differences between two grades: at grade 2 the window shows the values of
    // grade 2 and, beside them, grade 3 minus grade 2.
    const PlayerUnitStatistics next = UnitStatisticsManager::GetCurrentUnitStatsForCardLevel(unit, grade + 1);
    const float healthNow = now.GetBaseStatsWithMods(Stat::Health);
    const float strengthNow = now.GetBaseStatsWithMods(Stat::Strength);
    SetText(_upgradeUnitPanel.healthText, Readable(healthNow));
    SetText(_upgradeUnitPanel.strengthText, Readable(strengthNow));
    SetText(_upgradeUnitPanel.healthUpgradeText, Gain(next.GetBaseStatsWithMods(Stat::Health), healthNow));
    SetText(_upgradeUnitPanel.strengthUpgradeText,
            Gain(next.GetBaseStatsWithMods(Stat::Strength), strengthNow));
    SetText(
        _upgradeUnitPanel.maxLevelText,
        "Max Level: " + std::to_string(cards == nullptr ? kMaxLevelsPerGrade : cards->GetUnitMaxLevel(unit)));
    SetText(_upgradeUnitPanel.maxLevelUpgradeText, "+" + std::to_string(kMaxLevelsPerGrade));
    const int goldCost = cards == nullptr ? 0 : cards->GetNextUpgradeCoinCost(unit);
    SetText(_upgradeUnitPanel.goldPriceText, Readable(static_cast<float>(goldCost)));
    if (ButtonWithText* button = _upgradeUnitPanel.upgradeUnitButton.Get()) {
        // Gold and cards enable the button in its own colour. Gold without cards disables it and
        // greys it. Without gold it is disabled but keeps the white tint, whether or not the cards
        // are there.
        const bool hasGold = cards != nullptr && cards->HasGoldForUpgrade(unit);
        const bool hasCards = cards != nullptr && cards->HasCardsForUpgrade(unit);
        button->RefreshButtonState(hasGold && hasCards);
        TintButton(*button, _upgradeButtonColor, hasGold && !hasCards ? Constants::GRAY : Constants::WHITE);
    }
}

void UnitInfoWindow::RefreshUnlockPanel(Enums::UnitNames unit) {
    const PlayerUnitStatistics base = UnitStatisticsManager::GetPlayerUnitStatistics(unit);
    SetText(_unlockUnitPanel.unlockUnitHealthText, Readable(base.GetBaseStatsWithMods(Stat::Health)));
    SetText(_unlockUnitPanel.unlockUnitStrengthText, Readable(base.GetBaseStatsWithMods(Stat::Strength)));
    const UnitManager* cards = Cards();
    const int goldCost = cards == nullptr ? 0 : cards->GetNextUpgradeCoinCost(unit);
    SetText(_unlockUnitPanel.unlockUnitPriceText, Readable(static_cast<float>(goldCost)));
    if (ButtonWithText* button = _unlockUnitPanel.unlockUnitButton.Get())
        button->RefreshButtonState(cards != nullptr && cards->HasGoldForUpgrade(unit));
}

void UnitInfoWindow::UpgradeUnit() {
    if (_unitCard == nullptr || !UnitManager::HasInstance())
        return;
    UnitManager* cards = UnitManager::Instance();
    if (cards == nullptr)
        return;
    const Enums::UnitNames unit = _unitCard->unitName;
    // The event is sent only when the manager reports success, while the redraw below happens
    // either way.
    if (cards->UpgradeUnit(unit))
        AnalyticsEventsManager::SendUnitUpgradedEvent(unit);
    Refresh();
}

}  // namespace orc::game
