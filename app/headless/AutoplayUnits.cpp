/*
 * Spends stat points and buys unit cards by tapping through three windows, one step per call.
 * OpenWhenUseful taps the button that leads to a window; on later calls HandleOpenWindows finds it
 * open and passes it to the matching handler, which makes at most one successful tap. No step is
 * remembered between calls: each call reads afresh which window is open and what can be paid for.
 * The only state kept is the tally in counts_, raised after a tap got through.
 */
#include "app/headless/AutoplayUnits.h"

#include "app/headless/AutoplayTaps.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/GlobalControl.h"
#include "game/progression/UnitManager.h"
#include "game/ui/BottomBar.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/units/AddStatPointUI.h"
#include "game/ui/units/CardsWindow.h"
#include "game/ui/units/UnitCardDisplay.h"
#include "game/ui/units/UnitInfoWindow.h"
#include "game/ui/units/UpdateSkillPoints.h"
#include "game/ui/units/UpgradeUnitsWindow.h"

namespace orc::app {

namespace {

using game::Enums;

// Both overloads take null and answer false, so callers can hand over whatever a window returns
// without checking it first.
bool Tap(World& world, orc::Button* button) {
    return button != nullptr && button->gameObject().ActiveInHierarchy() &&
           AutoplayTaps::TapIfReady(world, button);
}

bool Tap(World& world, game::ButtonWithText* button) {
    return button != nullptr && Tap(world, button->GetButton());
}

const game::UnitManager* Cards() {
    return game::UnitManager::HasInstance() ? game::UnitManager::Instance() : nullptr;
}

// A type the player can pay to unlock or upgrade now.
bool CanPayFor(const game::UnitManager& cards, Enums::UnitNames unit) {
    return cards.CanUpgradeCard(unit);
}

bool AnyTypeToPayFor(const game::UnitManager& cards) {
    for (const auto unit : cards.GetVisibleUnits()) {
        if (CanPayFor(cards, unit))
            return true;
    }
    return false;
}

// Points of locked types are left out, so they cannot make the bot open the units window. Without
// a UnitManager, Swordsman alone is counted.
int PointsOfUnlockedTypes(const game::GlobalControl& hub, const game::UnitManager* cards) {
    const game::UnitXPManager* experience = hub.GetUnitXPManager();
    if (experience == nullptr)
        return 0;
    int points = 0;
    for (const auto unit : cards == nullptr ? std::vector<Enums::UnitNames>{Enums::UnitNames::Swordsman}
                                            : cards->GetUnlockedUnits())
        points += experience->GetPointsToSpend(unit);
    return points;
}

}  // namespace

bool AutoplayUnits::HandleOpenWindows(World& world, bool play, bool& waiting) {
    // Sets the flag before asking for visibility, so a window that is still fading in also counts
    // as waiting.
    auto ready = [&waiting](const auto& window) {
        waiting = true;
        return window.IsVisible();
    };
    game::GlobalControl* hub = game::GlobalControl::HasInstance() ? game::GlobalControl::Instance() : nullptr;
    // The unit window lies over the cards window, so it goes first.
    if (auto* info = OpenWindow<game::UnitInfoWindow>()) {
        if (!ready(*info))
            return false;
        return play ? HandleInfoWindow(world) : Tap(world, info->CloseButton());
    }
    if (auto* cards = OpenWindow<game::CardsWindow>()) {
        if (!ready(*cards))
            return false;
        return play ? HandleCardsWindow(world) : Tap(world, cards->CloseButton());
    }
    if (auto* units = OpenWindow<game::UpgradeUnitsWindow>()) {
        if (!ready(*units))
            return false;
        // Without a GlobalControl there is no way to look up points, so the window is only closed,
        // even in play.
        return play && hub != nullptr ? HandleUnitsWindow(world, *hub) : Tap(world, units->CloseButton());
    }
    return false;
}

bool AutoplayUnits::OpenWhenUseful(World& world, game::GlobalControl& hub) {
    const game::UnitManager* cards = Cards();
    if (PointsOfUnlockedTypes(hub, cards) > 0) {
        // When the badge is missing or cannot be tapped, the cards are still tried below.
        const auto* badge = world.FindFirst<game::UpdateSkillPoints>();
        if (badge != nullptr && Tap(world, badge->ShowUpgradeUnitsWindowButton()))
            return true;
    }
    if (cards != nullptr && AnyTypeToPayFor(*cards)) {
        const game::BottomBar* bar = game::BottomBar::HasInstance() ? game::BottomBar::Instance() : nullptr;
        if (bar != nullptr && Tap(world, bar->OpenCardsWindowButton()))
            return true;
    }
    return false;
}

// Strength first: every point goes there, type by type.
bool AutoplayUnits::HandleUnitsWindow(World& world, game::GlobalControl& hub) {
    game::UpgradeUnitsWindow& window = *game::UpgradeUnitsWindow::Instance();
    const game::UnitXPManager* experience = hub.GetUnitXPManager();
    // One point per call. If the shown type has none left and another has 2, the first call taps
    // Next; once that type is shown, two calls spend its points, and the one after finds a total
    // of 0 and closes the window.
    if (experience != nullptr && experience->GetPointsToSpend(window.ActiveUnit()) > 0) {
        game::AddStatPointUI* strength = window.StrengthStatUI();
        if (strength != nullptr && Tap(world, strength->AddStatButton())) {
            ++counts_.pointsSpent;
            return true;
        }
    }
    if (PointsOfUnlockedTypes(hub, Cards()) > 0 && Tap(world, window.NextButton()))
        return true;
    return Tap(world, window.CloseButton());
}

bool AutoplayUnits::HandleCardsWindow(World& world) {
    game::CardsWindow& window = *game::CardsWindow::Instance();
    const game::UnitManager* cards = Cards();
    if (cards != nullptr) {
        for (const auto& display : window.CardDisplays()) {
            const game::UnitCardDisplay* shown = display.Get();
            // The first type that can be paid for ends the search. If its button takes no tap, the
            // result is false and the window stays open, so the next call tries again.
            if (shown != nullptr && shown->Card() != nullptr && CanPayFor(*cards, shown->Card()->unitName))
                return Tap(world, shown->ShowCardInfoButton());
        }
    }
    return Tap(world, window.CloseButton());
}

bool AutoplayUnits::HandleInfoWindow(World& world) {
    game::UnitInfoWindow& window = *game::UnitInfoWindow::Instance();
    const game::UnitManager* cards = Cards();
    const game::UnitCard* card = window.ShownCard();
    if (cards != nullptr && card != nullptr && CanPayFor(*cards, card->unitName)) {
        // Read before the tap, so that a type which the tap unlocks is still counted as an unlock
        // and not as an upgrade.
        const bool unlocked = cards->IsUnlocked(card->unitName);
        game::ButtonWithText* pay = unlocked ? window.UpgradePanel().upgradeUnitButton.Get()
                                             : window.UnlockPanel().unlockUnitButton.Get();
        if (Tap(world, pay)) {
            ++(unlocked ? counts_.upgrades : counts_.unlocks);
            return true;
        }
    }
    // Reached when the type cannot be paid for, or when its button took no tap.
    return Tap(world, window.CloseButton());
}

}  // namespace orc::app
