// The bot spends what the unit windows take: stat points on Strength, cards and gold on unlocks,
// each through the taps a player makes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/headless/Autoplay.h"
#include "app/headless/Session.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/GlobalControl.h"
#include "game/items/LootManager.h"
#include "game/progression/UnitManager.h"
#include "game/ui/dev/DeveloperCommands.h"
#include "game/ui/units/CardsWindow.h"
#include "game/ui/units/UnitInfoWindow.h"
#include "game/ui/units/UpgradeUnitsWindow.h"
#include "tests/app/AutoplayGameTest.h"
#include "tests/support/TempFolder.h"

namespace orc::app {
namespace {

using game::Enums;
using Unit = Enums::UnitNames;

class AutoplayUnitsTest : public AutoplayGameTest {
protected:
    void SetUp() override { StartGame(11); }
};

TEST_F(AutoplayUnitsTest, PointsGoOnStrengthAndASecondTypeIsUnlocked) {
    ScopedLogCapture log;
    Play(10);
    ASSERT_TRUE(game::GlobalControl::HasInstance());
    game::UnitXPManager& experience = *game::GlobalControl::Instance()->GetUnitXPManager();
    ASSERT_TRUE(game::DeveloperCommands::LevelUp(Unit::Swordsman).done);
    ASSERT_TRUE(game::DeveloperCommands::AddCards(Unit::Archer, 1).done);
    ASSERT_TRUE(game::DeveloperCommands::AddResource(Enums::ResourceType::Gold, 1000).done);
    Play(15);

    EXPECT_EQ(experience.GetPointsToSpend(Unit::Swordsman), 0);
    EXPECT_EQ(experience.GetBonuses(Unit::Swordsman, Enums::UnitStatTypes::Strength), 15);
    EXPECT_EQ(experience.GetBonuses(Unit::Swordsman, Enums::UnitStatTypes::Health), 0);
    game::UnitManager& cards = *game::UnitManager::Instance();
    EXPECT_TRUE(cards.IsUnlocked(Unit::Archer));
    EXPECT_EQ(bot.UnitsTally().pointsSpent, 3);
    EXPECT_EQ(bot.UnitsTally().unlocks, 1);
    // Done with them, the bot closed the windows again and went back to building.
    EXPECT_FALSE(game::UpgradeUnitsWindow::Instance()->IsOpen());
    EXPECT_FALSE(game::CardsWindow::Instance()->IsOpen());
    EXPECT_FALSE(game::UnitInfoWindow::Instance()->IsOpen());
    EXPECT_EQ((*log).Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace orc::app
