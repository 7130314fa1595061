// The unit windows in the window with the mouse, as a person would use them: a stat point spent
// in the units window, and a second unit type unlocked through the cards window. The cards and
// gold a campaign would bring come from the developer commands.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "game/core/GlobalControl.h"
#include "game/progression/UnitManager.h"
#include "game/ui/BottomBar.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/dev/DeveloperCommands.h"
#include "game/ui/units/AddStatPointUI.h"
#include "game/ui/units/CardsWindow.h"
#include "game/ui/units/UnitCardDisplay.h"
#include "game/ui/units/UnitInfoWindow.h"
#include "game/ui/units/UpdateSkillPoints.h"
#include "game/ui/units/UpgradeUnitsWindow.h"
#include "tests/support/client/ByMouseTest.h"

namespace orc::app::testing {
namespace {

using game::Enums;
using Unit = Enums::UnitNames;

using UnitWindowsByMouseTest = ByMouseTest;

TEST_P(UnitWindowsByMouseTest, SpendAStatPointAndUnlockASecondUnitType) {
    game::UnitXPManager& experience = *game::GlobalControl::Instance()->GetUnitXPManager();
    game::UnitManager& cards = *game::UnitManager::Instance();
    ASSERT_TRUE(game::DeveloperCommands::LevelUp(Unit::Swordsman).done);
    ASSERT_TRUE(game::DeveloperCommands::AddCards(Unit::Archer, 1).done);
    ASSERT_TRUE(game::DeveloperCommands::AddResource(Enums::ResourceType::Gold, 1000).done);
    harness->Frames(2);

    // The units button wears the badge of the three new points and opens the units window.
    auto* badge = harness->world().FindFirst<game::UpdateSkillPoints>(true);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->SkillPointNotifier()->ActiveInHierarchy());
    ClickAndSettle(badge->ShowUpgradeUnitsWindowButton());
    auto& units = *game::UpgradeUnitsWindow::Instance();
    ASSERT_TRUE(units.IsVisible()) << "the units button opens the units window";
    Look("units-window");
    ClickAndSettle(units.HealthStatUI()->AddStatButton());
    EXPECT_EQ(experience.GetBonuses(Unit::Swordsman, Enums::UnitStatTypes::Health), 15);
    EXPECT_EQ(experience.GetPointsToSpend(Unit::Swordsman), 2);
    EXPECT_EQ(units.SkillPointsText()->GetText(), "Skill points: 2");
    ClickAndSettle(units.CloseButton());
    EXPECT_FALSE(units.IsOpen());

    // The Cards button opens the cards window; the Archer's card opens the unit window.
    ClickAndSettle(game::BottomBar::Instance()->OpenCardsWindowButton());
    auto& cardsWindow = *game::CardsWindow::Instance();
    ASSERT_TRUE(cardsWindow.IsVisible()) << "the Cards button opens the cards window";
    Look("cards-window");
    game::UnitCardDisplay* archer = nullptr;
    for (const auto& display : cardsWindow.CardDisplays()) {
        if (display.Get() != nullptr && display->IsCurrentUnitCard(Unit::Archer))
            archer = display.Get();
    }
    ASSERT_NE(archer, nullptr) << "the Archer's card shows";
    ClickAndSettle(archer->ShowCardInfoButton());
    auto& info = *game::UnitInfoWindow::Instance();
    ASSERT_TRUE(info.IsVisible()) << "a click on the card opens the unit window";
    ASSERT_TRUE(info.UnlockPanel().panel->ActiveInHierarchy());
    Look("unit-window-unlock");
    ClickAndSettle(info.UnlockPanel().unlockUnitButton.Get());
    EXPECT_TRUE(cards.IsUnlocked(Unit::Archer));
    EXPECT_EQ(cards.GetCurrentCardLevel(Unit::Archer), 1);
    EXPECT_TRUE(info.UpgradePanel().panel->ActiveInHierarchy());
    Look("unit-window-upgrade");
}

INSTANTIATE_TEST_SUITE_P(Screens, UnitWindowsByMouseTest, PortraitAndLandscape(), WindowSizeName);

}  // namespace
}  // namespace orc::app::testing
