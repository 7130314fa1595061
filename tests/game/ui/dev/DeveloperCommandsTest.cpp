// The developer panel's commands change a running game as play would, and refuse plainly when
// there is nothing to change.
#include <gtest/gtest.h>

#include "game/progression/MapSagaController.h"
#include "game/progression/UnitManager.h"
#include "game/ui/BottomBar.h"
#include "game/ui/dev/DeveloperCommands.h"
#include "tests/game/battle/LevelRunSupport.h"

namespace orc::game {
namespace {

using Resource = Enums::ResourceType;
using Unit = Enums::UnitNames;

// Only names the suite; opening levels, the store and the driver come from the shared fixture.
class DeveloperCommandsTest : public testing::ShippedLevelTest {};

TEST_F(DeveloperCommandsTest, WithoutALevelEveryCommandIsRefusedAndNoHubIsMade) {
    // All five commands have run before the first outcome is checked, because the braced list is
    // built before the loop starts. UnlockAllLevels is not among them, since it works on the map
    // without a level.
    for (const DeveloperCommands::Outcome& outcome :
         {DeveloperCommands::AddResource(Resource::Gold, 100), DeveloperCommands::AddXp(Unit::Archer, 5),
          DeveloperCommands::LevelUp(Unit::Archer), DeveloperCommands::WinCurrentLevel(),
          DeveloperCommands::AddCards(Unit::Archer, 1)}) {
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.message, "no level is being played");
    }
    // A command that created the hub in order to look for a level would leave an instance behind
    // and fail here.
    EXPECT_FALSE(GlobalControl::HasInstance());
}

TEST_F(DeveloperCommandsTest, ResourcesGoIntoTheWalletAndTheSave) {
    GlobalControl& hub = OpenLevel(0);
    const int gold = Amount(Resource::Gold), crystals = Amount(Resource::Crystals);
    EXPECT_TRUE(DeveloperCommands::AddResource(Resource::Gold, 1000).done);
    EXPECT_TRUE(DeveloperCommands::AddResource(Resource::Crystals, 50).done);
    // Zero and negative amounts are refused without touching the wallet: Gold grows by exactly
    // 1000 below, not by 995.
    EXPECT_FALSE(DeveloperCommands::AddResource(Resource::Gold, 0).done);
    EXPECT_FALSE(DeveloperCommands::AddResource(Resource::Gold, -5).done);
    EXPECT_EQ(Amount(Resource::Gold), gold + 1000);
    EXPECT_EQ(Amount(Resource::Crystals), crystals + 50);

    // The order matters: the wallet is saved, the store is flushed, and only then is the text read
    // back. The search looks for the digits of the new Crystals total anywhere in that text.
    hub.SaveGameNow();
    store->FlushSync();
    const std::string saved = store->GetString("GameResources", "");
    EXPECT_NE(saved.find(std::to_string(crystals + 50)), std::string::npos) << saved;
}

TEST_F(DeveloperCommandsTest, ExperienceAndLevelsGoThroughTheUnitsExperience) {
    GlobalControl& hub = OpenLevel(0);
    UnitXPManager& xp = *hub.GetUnitXPManager();
    ASSERT_EQ(xp.GetCurrentLevel(Unit::Archer), 1);

    // 10 stays below the first threshold, so the Archer is still level 1 when LevelUp is called.
    EXPECT_TRUE(DeveloperCommands::AddXp(Unit::Archer, 10).done);
    EXPECT_EQ(xp.GetCurrentXP(Unit::Archer), 10);
    EXPECT_FALSE(DeveloperCommands::AddXp(Unit::Archer, 0).done);

    // A level up tops up exactly what is missing, whatever was earned before.
    const DeveloperCommands::Outcome up = DeveloperCommands::LevelUp(Unit::Archer);
    EXPECT_TRUE(up.done);
    EXPECT_EQ(up.message, "Archer is now level 2");
    EXPECT_EQ(xp.GetCurrentLevel(Unit::Archer), 2);
    // Nothing left over shows that only the missing part was added; a whole level's experience on
    // top of the 10 would leave 10 behind.
    EXPECT_EQ(xp.GetCurrentXP(Unit::Archer), 0);
    EXPECT_EQ(xp.GetPointsToSpend(Unit::Archer), UnitXPManager::POINTS_PER_LEVEL);
    // This rise starts from no experience, so here the whole threshold is missing.
    EXPECT_TRUE(DeveloperCommands::LevelUp(Unit::Archer).done);
    EXPECT_EQ(xp.GetCurrentLevel(Unit::Archer), 3);
    // Other unit types are untouched.
    EXPECT_EQ(xp.GetCurrentLevel(Unit::Swordsman), 1);
}

TEST_F(DeveloperCommandsTest, CardsGoIntoTheCollectionAndLightTheCardsMark) {
    OpenLevel(0);
    UnitManager& cards = *UnitManager::Instance();
    EXPECT_TRUE(DeveloperCommands::AddCards(Unit::Mage, 5).done);
    EXPECT_FALSE(DeveloperCommands::AddCards(Unit::Mage, 0).done);
    // The refused grant of 0 must not change the count.
    EXPECT_EQ(cards.GetCurrentCards(Unit::Mage), 5);
    EXPECT_TRUE(BottomBar::Instance()->CardsExclamationMark()->ActiveSelf());
}

TEST_F(DeveloperCommandsTest, ALevelUpWithTheExperienceAlreadyAtTheThresholdTakesTheLevel) {
    GlobalControl& hub = OpenLevel(0);
    UnitXPManager& xp = *hub.GetUnitXPManager();
    // A large grant levels once and keeps the surplus: level 2 with 75 of the 50 needed.
    EXPECT_TRUE(DeveloperCommands::AddXp(Unit::Swordsman, 100).done);
    // Level 1 took 25 of the 100, leaving 75. The part missing for the next level would be 50 - 75
    // = -25, so there is nothing to top up and LevelUp has to take the level by itself.
    ASSERT_EQ(xp.GetCurrentLevel(Unit::Swordsman), 2);
    ASSERT_GE(xp.GetCurrentXP(Unit::Swordsman), xp.GetLvlUpThreshold(Unit::Swordsman));
    const int surplus = xp.GetCurrentXP(Unit::Swordsman) - xp.GetLvlUpThreshold(Unit::Swordsman);
    const DeveloperCommands::Outcome up = DeveloperCommands::LevelUp(Unit::Swordsman);
    EXPECT_TRUE(up.done) << up.message;
    EXPECT_EQ(up.message, "Swordsman is now level 3");
    EXPECT_EQ(xp.GetCurrentLevel(Unit::Swordsman), 3);
    // 75 - 50 = 25 is carried over into level 3 instead of being reset.
    EXPECT_EQ(xp.GetCurrentXP(Unit::Swordsman), surplus);
}

TEST_F(DeveloperCommandsTest, WinningOffersTheFinishOncePerClearedWave) {
    OpenLevel(0);
    MobSpawnController& camp = *Level().VictoryConditionSpawnPoint();
    const int waves = camp.WaveCount();

    EXPECT_TRUE(DeveloperCommands::WinCurrentLevel().done);
    EXPECT_EQ(Level().FinishLevelOffers(), 1);
    // Until the camp comes back, a second win would only bring two waves at once.
    EXPECT_FALSE(DeveloperCommands::WinCurrentLevel().done);
    EXPECT_EQ(Level().FinishLevelOffers(), 1);

    // The limit is well above one respawn and only ends the wait if the camp never comes back.
    ASSERT_TRUE(driver.Until([&] { return !camp.RespawnInProgress(); }, camp.RespawnTime() * 3 + 5));
    // Exactly one more wave shows that the refused second win did not start another.
    EXPECT_EQ(camp.WaveCount(), waves + 1);
    EXPECT_TRUE(DeveloperCommands::WinCurrentLevel().done);
    EXPECT_EQ(Level().FinishLevelOffers(), 2);
}

// On the map every stage opens at once; progress never goes back.
TEST_F(DeveloperCommandsTest, UnlockingEveryLevelMakesTheLastStartableFromTheMap) {
    store->SetString("PlayerPrefsVer", "0.6");
    store->SetInt("FirstLoad", 1);
    // The stored values are set before the map scene loads, and a few frames pass before its
    // controller is looked up.
    world.scenes().LoadScene(Scenes::StageMap);
    driver.Frames(3);
    MapSagaController* map = world.FindFirst<MapSagaController>();
    ASSERT_NE(map, nullptr);
    // Levels count from zero, so the last of n has index n - 1, and a stored value of n means that
    // none is left to beat.
    const int last = GameResourcesDatabase::GetLevelsCount() - 1;
    EXPECT_FALSE(map->Stages().back()->GetLevelTagUI()->gameObject().ActiveSelf());

    const DeveloperCommands::Outcome unlocked = DeveloperCommands::UnlockAllLevels();
    EXPECT_TRUE(unlocked.done) << unlocked.message;
    EXPECT_EQ(store->GetInt("NextLevelToBeat", 0), last);
    // The map shows it: the army on the stage before the last, the last tagged as next to beat.
    EXPECT_TRUE(map->Stages()[static_cast<std::size_t>(last)]->ShowsArmy());
    EXPECT_TRUE(map->Stages().back()->GetLevelTagUI()->gameObject().ActiveSelf());

    EXPECT_FALSE(DeveloperCommands::UnlockAllLevels().done);
    store->SetInt("NextLevelToBeat", last + 1);  // every level won
    // Progress is already past the last level. Writing last here would take a won level away, so
    // the command refuses and leaves the value alone.
    EXPECT_FALSE(DeveloperCommands::UnlockAllLevels().done);
    EXPECT_EQ(store->GetInt("NextLevelToBeat", 0), last + 1);
}

}  // namespace
}  // namespace orc::game
