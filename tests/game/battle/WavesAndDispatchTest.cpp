/*
 * Runs spawn points and mob camps on a simulated battlefield and checks what they do over time:
 * which units are sent out and when, how waves are wiped out, announced and brought back, how mobs
 * heal, and how a camp's defeat reaches the level controller. The tests configure the components,
 * run one frame to start them, then move the clock with frames.Seconds and look shortly before and
 * after a deadline. Hits and wipe-out signals take effect at once, without a frame in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/CombatController.h"
#include "game/battle/LevelController.h"
#include "game/battle/MainSpawnPointController.h"
#include "game/battle/MobSpawnController.h"
#include "game/battle/UnitMovementControl.h"
#include "tests/game/battle/BattleTestSupport.h"

namespace orc::game {
namespace {

using battle_test::BattleField;
using battle_test::Mob;
using battle_test::Stat;
using battle_test::Unit;

class WavesAndDispatchTest : public BattleField {
protected:
    // Returns a camp that is configured but has not spawned: its first wave comes with the first
    // frame the test runs, so settings must be made before that.
    MobSpawnController& MakeCamp(Vec3 at, int mobs, float respawnTime, Transform* parent = nullptr,
                                 bool singleTemplate = false) {
        GameObject& object = world.CreateObject("Camp", parent);
        object.transform().SetPosition(at);
        auto* camp = object.AddComponent<MobSpawnController>();
        camp->AddAvailableMob(TemplateRef{BattleTemplates::MobTemplateName(Mob::OrcSpearman)});
        // With a single template two camps ask for the same kind of mob, which lets one receive a
        // mob the other has used.
        if (!singleTemplate)
            camp->AddAvailableMob(TemplateRef{BattleTemplates::MobTemplateName(Mob::OrcHeavyInfantry)});
        // Equal bounds fix the wave size, so tests can expect an exact count.
        camp->SetMobAmount(mobs, mobs);
        camp->SetRespawnTime(respawnTime);
        camp->SetSpawnRadius(4.0f);
        return *camp;
    }
    static void KillAll(const MobSpawnController& camp) {
        // Far above the hundred or so health of these mobs, so one hit kills whatever the wave
        // factor.
        for (CombatController* mob : camp.SpawnedMobs())
            mob->ReceiveHit(1e6f);
    }
};

TEST_F(WavesAndDispatchTest, TheFirstDispatchComesAtSceneStartAndTheNextTwentyFiveSecondsLater) {
    GameObject& point = world.CreateObject("MainSpawnPoint");
    point.transform().SetPosition({60.0f, 0.0f, 60.0f});
    auto* main = point.AddComponent<MainSpawnPointController>();
    CombatController& inside = SpawnUnit(Unit::Swordsman, {60.0f, 0.0f, 79.0f});  // 15 + 5 margin
    // 22 from the point and so beyond the reach of 20, while the unit above stands at 19.
    CombatController& outside = SpawnUnit(Unit::Swordsman, {60.0f, 0.0f, 82.0f});
    frames.Frames(1);
    EXPECT_EQ(main->DispatchCount(), 1);
    EXPECT_TRUE(inside.UnitMovementControl()->IsSentToBattle());
    EXPECT_TRUE(inside.UnitMovementControl()->IsSeekingBattle());
    EXPECT_FALSE(outside.UnitMovementControl()->IsSentToBattle());

    // Stands 2 from the point, well within reach, so the timer alone decides when it leaves: not
    // yet at 24.5 seconds, but by 25.5.
    CombatController& late = SpawnUnit(Unit::Archer, {58.0f, 0.0f, 60.0f});
    frames.Seconds(24.5);
    EXPECT_FALSE(late.UnitMovementControl()->IsSentToBattle());
    frames.Seconds(1.0);
    EXPECT_EQ(main->DispatchCount(), 2);
    EXPECT_TRUE(late.UnitMovementControl()->IsSentToBattle());
}

TEST_F(WavesAndDispatchTest, AWipedOutWaveIsAnnouncedAtOnceAndTheNextStrongerOneComesAfterTheRespawnTime) {
    MobSpawnController& camp = MakeCamp({60.0f, 0.0f, 60.0f}, 3, 10.0f);
    int defeated = 0;
    // Declared after the counter it captures by reference, so it is destroyed first when the test
    // ends.
    ScopedConnection onDefeated = camp.OnMobsDefeated().Connect([&] { ++defeated; });
    frames.Frames(1);
    ASSERT_EQ(camp.SpawnedMobs().size(), 3u);
    EXPECT_EQ(camp.WaveCount(), 1);
    for (CombatController* mob : camp.SpawnedMobs()) {
        EXPECT_FLOAT_EQ(mob->Stats()->GetCurrentStat(Stat::Health), 100.0f);
        // Spawn radius 4 bounds each axis; the extra 0.01 absorbs float rounding.
        EXPECT_LE(std::abs(mob->transform().Position().x - 60.0f), 4.01f);
        EXPECT_LE(std::abs(mob->transform().Position().z - 60.0f), 4.01f);
    }

    KillAll(camp);
    // No frame runs between the hits and this check: the last death raises the signal, once for
    // the three mobs.
    EXPECT_EQ(defeated, 1);
    EXPECT_TRUE(camp.RespawnInProgress());
    frames.Seconds(9.9);
    EXPECT_TRUE(camp.SpawnedMobs().empty());
    frames.Seconds(0.2);
    ASSERT_EQ(camp.SpawnedMobs().size(), 3u);
    EXPECT_FALSE(camp.RespawnInProgress());
    for (CombatController* mob : camp.SpawnedMobs()) {
        // One step of 1.05: Health 100 becomes 105 and Strength 10 x 0.9 x 1.05 = 9.45. The third
        // wave below compounds to 110.25.
        EXPECT_FLOAT_EQ(mob->Stats()->GetCurrentStat(Stat::Health), 105.0f);
        EXPECT_FLOAT_EQ(mob->Stats()->GetCurrentStat(Stat::Strength), 10.0f * 0.9f * 1.05f);
    }
    KillAll(camp);
    EXPECT_EQ(defeated, 2);
    frames.Seconds(10.2);
    for (CombatController* mob : camp.SpawnedMobs()) {
        EXPECT_FLOAT_EQ(mob->Stats()->GetCurrentStat(Stat::Health), 100.0f * 1.05f * 1.05f);
    }
}

TEST_F(WavesAndDispatchTest, AReusedMobOfAnotherCampDoesNotClearThisOne) {
    // The 100-second respawn keeps this camp empty for the rest of the test, about 14 seconds
    // after the kill, while the second camp's 8 seconds pass within it.
    MobSpawnController& first = MakeCamp({30.0f, 0.0f, 30.0f}, 1, 100.0f, nullptr, /*singleTemplate=*/true);
    MobSpawnController& second = MakeCamp({90.0f, 0.0f, 90.0f}, 2, 8.0f, nullptr, /*singleTemplate=*/true);
    int firstCleared = 0, secondCleared = 0;
    ScopedConnection onFirstCleared = first.OnMobsDefeated().Connect([&] { ++firstCleared; });
    ScopedConnection onSecondCleared = second.OnMobsDefeated().Connect([&] { ++secondCleared; });
    frames.Frames(1);
    // Taken before the kill, because a dead mob leaves the camp's list.
    Ref<CombatController> firstMob = first.SpawnedMobs()[0];
    KillAll(first);
    EXPECT_EQ(firstCleared, 1);
    frames.Seconds(5.5);  // the first camp's dead mob is back in the pool
    // The developer panel's win makes the second camp spawn a wave beside its living one: the pool
    // hands it the first camp's mob.
    second.OnSpawnPointCleared();
    // The call announces a wipe-out although two mobs live, and it starts the respawn clock: 8.5
    // seconds later the list holds 2 old and 2 new mobs.
    EXPECT_EQ(secondCleared, 1);
    frames.Seconds(8.5);
    const auto wave = second.SpawnedMobs();
    ASSERT_EQ(wave.size(), 4u);
    ASSERT_NE(std::find(wave.begin(), wave.end(), firstMob.Get()), wave.end());
    EXPECT_EQ(firstMob->DeathHandlerCount(), 2u);  // both camps hear of its death

    firstMob->ReceiveHit(1e6f);
    EXPECT_EQ(firstCleared, 1)
        << "the first camp's list is empty and its respawn pending: it ignores the mob";
    EXPECT_EQ(secondCleared, 1) << "the second camp still has mobs alive";
    EXPECT_EQ(second.SpawnedMobs().size(), 3u);
}

TEST_F(WavesAndDispatchTest, MobsRegainFivePercentEverySevenSecondsButTheDeadDoNot) {
    MobSpawnController& camp = MakeCamp({60.0f, 0.0f, 60.0f}, 2, 30.0f);
    frames.Frames(1);
    const auto mobs = camp.SpawnedMobs();
    ASSERT_EQ(mobs.size(), 2u);
    for (CombatController* mob : mobs)
        mob->UnitMovementControl()->SetIsActiveInBattle(false);
    // Leaves 40 of 100. At 6.8 seconds no tick has come; by 7.2 one has, adding 5% of the maximum,
    // so 45. Five percent of the remaining 40 would give 42.
    mobs[0]->ReceiveHit(60.0f);
    frames.Seconds(6.8);
    EXPECT_FLOAT_EQ(mobs[0]->Stats()->TemporaryHealthValue(), 40.0f);
    frames.Seconds(0.4);
    EXPECT_FLOAT_EQ(mobs[0]->Stats()->TemporaryHealthValue(), 45.0f);
    EXPECT_FLOAT_EQ(mobs[1]->Stats()->TemporaryHealthValue(), 100.0f);
    // Killed by a blow that leaves -10: it stays dead and unhealed while it lies there.
    mobs[1]->ReceiveHit(110.0f);
    // Brings the clock to 14.2 seconds, past the second tick at 14, which lifts the living mob
    // from 45 to 50.
    frames.Seconds(7.0);
    EXPECT_FLOAT_EQ(mobs[1]->Stats()->TemporaryHealthValue(), -10.0f);
    EXPECT_FLOAT_EQ(mobs[0]->Stats()->TemporaryHealthValue(), 50.0f);
}

TEST_F(WavesAndDispatchTest, EveryWipeOfTheDecisiveCampOffersTheFinishAndOtherCampsDoNot) {
    GameObject& levelObject = world.CreateObject("Level 1");
    auto* levelController = levelObject.AddComponent<LevelController>();
    levelController->SetLevelID(1);
    MobSpawnController& decisive = MakeCamp({80.0f, 0.0f, 80.0f}, 2, 5.0f, &levelObject.transform());
    MobSpawnController& other = MakeCamp({30.0f, 0.0f, 80.0f}, 2, 5.0f, &levelObject.transform());
    // The two camps differ only in place until this call; it alone makes one of them decide the
    // level.
    levelController->SetVictoryConditionSpawnPoint(&decisive);
    frames.Frames(1);
    KillAll(other);
    EXPECT_EQ(levelController->FinishLevelOffers(), 0);
    KillAll(decisive);
    EXPECT_EQ(levelController->FinishLevelOffers(), 1);
    // Lets the 5-second respawn pass, so the camp has a new wave to lose; without mobs KillAll
    // would hit nothing.
    frames.Seconds(5.2);
    KillAll(decisive);
    EXPECT_EQ(levelController->FinishLevelOffers(), 2);
    // The developer panel's win goes the same way.
    decisive.OnSpawnPointCleared();
    // Counts although the camp was already wiped out and is waiting for its next wave.
    EXPECT_EQ(levelController->FinishLevelOffers(), 3);
}

TEST_F(WavesAndDispatchTest, ACampWithoutMobTemplatesSaysSoAndSpawnsNothing) {
    GameObject& object = world.CreateObject("Empty camp");
    auto* camp = object.AddComponent<MobSpawnController>();
    frames.Frames(1);
    EXPECT_TRUE(camp->SpawnedMobs().empty());
    // The report carries the object's name, so the camp at fault can be found in a scene with
    // many.
    EXPECT_TRUE(log->Contains("Empty camp"));
}

}  // namespace
}  // namespace orc::game
