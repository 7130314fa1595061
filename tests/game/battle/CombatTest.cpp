/*
 * Checks the rules of single fights by calling Attack and ReceiveHit on spawned fighters, then
 * reading the health in their stats, the text on their bars and the objects in the effect pools.
 * Several tests first switch off the fighters' own battle behaviour, so that the damage comes only
 * from those calls. Results that take time, such as the attack interval, the mage's blast or an
 * arrow's flight, are reached by running frames. The last two tests turn to the health bars, which
 * react to the camera and to fired events.
 */
#include "game/battle/CombatController.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/fx/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/CombatKinds.h"
#include "game/battle/FighterTags.h"
#include "game/battle/HealthBarScript.h"
#include "game/battle/UnitMovementControl.h"
#include "game/core/EventStream.h"
#include "game/items/LootManager.h"
#include "tests/game/battle/BattleTestSupport.h"

namespace orc::game {
namespace {

using battle_test::BattleField;
using battle_test::Mob;
using battle_test::Stat;
using battle_test::Unit;

class CombatTest : public BattleField {
protected:
    // Stands in for a mob's camp: the owner of a death handler.
    Component& Listener() { return *world.CreateObject("Listener").AddComponent<Component>(); }
};

TEST_F(CombatTest, TemplatesMakeEveryFighterWithItsPartsAndKind) {
    for (const Unit unit : Enums::GetEnumValues<Unit>()) {
        CombatController& fighter = SpawnUnit(unit, {10.0f, 0.0f, 10.0f});
        const GameObject& object = fighter.gameObject();
        EXPECT_TRUE(object.CompareTag(FighterTags::kPlayerUnit));
        EXPECT_EQ(fighter.UnitName(), unit);
        EXPECT_NE(fighter.MeshAgent(), nullptr);
        EXPECT_NE(object.GetComponent<CapsuleCollider>(), nullptr);
        EXPECT_NE(object.GetComponentInChildren<Animator>(), nullptr);
        EXPECT_NE(fighter.HealthBar(), nullptr);
        EXPECT_NE(fighter.UnitMovementControl(), nullptr);
        EXPECT_EQ(fighter.IsHealer(), unit == Unit::Priest);
        // The concrete class decides how a fighter attacks, so the template has to create the
        // right one. Archers and crossbowmen share a class, and the mage has its own.
        EXPECT_EQ(dynamic_cast<ArcherCombatController*>(&fighter) != nullptr,
                  unit == Unit::Archer || unit == Unit::Crossbowman);
        EXPECT_EQ(dynamic_cast<MageCombatController*>(&fighter) != nullptr, unit == Unit::Mage);
    }
    for (const Mob mob : Enums::GetEnumValues<Mob>()) {
        CombatController& fighter = SpawnMob(mob, {30.0f, 0.0f, 30.0f});
        EXPECT_TRUE(fighter.gameObject().CompareTag(FighterTags::kMob));
        // The mage's blast finds its victims by layer, so a mob on any other layer would not be
        // hit by it.
        EXPECT_EQ(fighter.gameObject().Layer(), 11);
        EXPECT_EQ(fighter.EnemyUnitName(), mob);
        EXPECT_FALSE(fighter.MobDropTemplate().IsNull());
        EXPECT_NE(fighter.MeshAgent(), nullptr);
        EXPECT_NE(fighter.HealthBar(), nullptr);
    }
    // Checked once at the end, so an error logged while creating any of the fighters above fails
    // the test.
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(CombatTest, OverkillLeavesNegativeHealthShowsZeroAndKillsOnce) {
    CombatController& mob = SpawnMob(Mob::OrcSpearman, {20.0f, 0.0f, 20.0f});
    int deaths = 0;
    mob.AddDeathHandler(Listener(), [&](CombatController&) { ++deaths; });
    // Health starts at 100: this hit leaves 10, and the next one of 50 takes it to -40. The stats
    // keep the negative value, and only the bar stops at zero.
    mob.ReceiveHit(90.0f);
    EXPECT_TRUE(mob.IsAlive());
    EXPECT_EQ(mob.HealthBar()->HealthText(), "10");
    mob.ReceiveHit(50.0f);
    EXPECT_FLOAT_EQ(mob.Stats()->TemporaryHealthValue(), -40.0f);
    EXPECT_EQ(mob.HealthBar()->HealthText(), "0");
    EXPECT_FALSE(mob.IsAlive());
    EXPECT_FALSE(mob.IsAbleToAttack());
    mob.ReceiveHit(5.0f);  // a stray hit on the corpse
    EXPECT_EQ(deaths, 1);
}

TEST_F(CombatTest, AKilledMobRollsItsDropAndChestsBeforeItsCampHearsOfIt) {
    CombatController& mob = SpawnMob(Mob::OrcSpearman, {20.0f, 0.0f, 20.0f});
    // The start value tells two failures apart: -1 means the handler was not called, and 0 means
    // it was called before the chests were rolled.
    int chestRollsWhenTold = -1;
    mob.AddDeathHandler(Listener(), [&](CombatController&) {
        chestRollsWhenTold =
            LootManager::Instance()->ItemChestRolls() + LootManager::Instance()->CardChestRolls();
    });
    mob.ReceiveHit(500.0f);
    // One roll for an item chest and one for a card chest.
    EXPECT_EQ(chestRollsWhenTold, 2);

    // A player unit killed by a mob rolls nothing.
    CombatController& unit = SpawnUnit(Unit::Swordsman, {25.0f, 0.0f, 25.0f});
    unit.ReceiveHit(500.0f);
    // Both counters still hold the single roll made for the mob above.
    EXPECT_EQ(LootManager::Instance()->ItemChestRolls(), 1);
    EXPECT_EQ(LootManager::Instance()->CardChestRolls(), 1);
}

TEST_F(CombatTest, AttacksWaitTheAttackIntervalAndDamageIsStrength) {
    // Written before the spawn, so that the unit takes its stats from the changed record.
    battle_test::SetBaseStats(catalogue.Catalogue().playerUnitsBaseStats[Unit::Swordsman],
                              {100, 10, 0.5f, 2, 10});
    CombatController& unit = SpawnUnit(Unit::Swordsman, {20.0f, 0.0f, 20.0f});
    CombatController& mob = SpawnMob(Mob::OrcHeavyInfantry, {60.0f, 0.0f, 60.0f});
    unit.gameObject().GetComponent<UnitMovementControl>()->SetIsActiveInBattle(false);
    mob.gameObject().GetComponent<UnitMovementControl>()->SetIsActiveInBattle(false);

    // The mob stands over 56 m away while the unit's attack range is 2, and the hit still lands at
    // once. Attack does not check the distance, so that is left to its caller.
    unit.Attack(mob);
    EXPECT_FLOAT_EQ(mob.Stats()->TemporaryHealthValue(), 90.0f);
    EXPECT_FALSE(unit.IsAbleToAttack());
    // 0.45 s is just under the interval of 0.5 s, and the next step brings the total to 0.55 s.
    frames.Seconds(0.45);
    EXPECT_FALSE(unit.IsAbleToAttack());
    frames.Seconds(0.1);
    EXPECT_TRUE(unit.IsAbleToAttack());
}

TEST_F(CombatTest, MageHitsAtMostTwentyLiveMobsAroundItsTarget) {
    battle_test::SetBaseStats(catalogue.Catalogue().playerUnitsBaseStats[Unit::Mage], {100, 7, 2, 10, 14});
    // The cast is unchecked and relies on the mage's template creating a MageCombatController,
    // which the first test verifies.
    auto& mage = static_cast<MageCombatController&>(SpawnUnit(Unit::Mage, {10.0f, 0.0f, 60.0f}));
    std::vector<CombatController*> mobs;
    for (int i = 0; i < 25; ++i) {
        // The angles run from 0 to 6 radians, a little less than a full turn, so the 25 mobs stand
        // on a circle of radius 2 without sharing a place. Any two are at most 4 m apart, which
        // keeps all of them within reach of a blast on the first.
        const float angle = static_cast<float>(i) * 0.25f;
        mobs.push_back(&SpawnMob(Mob::OrcSpearman,
                                 {60.0f + 2.0f * std::cos(angle), 0.0f, 60.0f + 2.0f * std::sin(angle)}));
    }
    // About 10.2 m from the target at (62, 0, 60), beyond the reach of the blast.
    CombatController& outside = SpawnMob(Mob::OrcSpearman, {60.0f, 0.0f, 70.0f});
    // A player unit in the blast is not hurt: the query looks at the mobs' layer only.
    CombatController& ally = SpawnUnit(Unit::Knight, {60.5f, 0.0f, 60.0f});
    for (CombatController* f : {static_cast<CombatController*>(&mage), &outside, &ally}) {
        f->gameObject().GetComponent<UnitMovementControl>()->SetIsActiveInBattle(false);
    }
    for (CombatController* m : mobs)
        m->gameObject().GetComponent<UnitMovementControl>()->SetIsActiveInBattle(false);
    frames.Frames(1);  // the navigation places everyone on the mesh

    mage.Attack(*mobs[0]);
    // Only the number of wounded mobs is checked, not which ones: 25 are in reach, and the limit
    // must leave five of them at full health.
    int hit = 0;
    for (CombatController* m : mobs)
        hit += m->Stats()->TemporaryHealthValue() < 100.0f ? 1 : 0;
    EXPECT_EQ(hit, MageCombatController::kMaxHits);
    EXPECT_FLOAT_EQ(outside.Stats()->TemporaryHealthValue(), 100.0f);
    EXPECT_FLOAT_EQ(ally.Stats()->TemporaryHealthValue(), 100.0f);

    // The blast follows a second later, from the pool.
    frames.Seconds(1.1);
    EXPECT_NE(world.Find("MagicExplosion Pool"), nullptr);
}

TEST_F(CombatTest, HealerRestoresUpToTheMaximumAndTheBarShowsIt) {
    // For a healer strength is the amount restored. The ally is at 90 after the hit, and 90 + 30
    // would be 120, so the result of 100 shows the limit at work.
    battle_test::SetBaseStats(catalogue.Catalogue().playerUnitsBaseStats[Unit::Priest], {100, 30, 2, 7, 12});
    CombatController& priest = SpawnUnit(Unit::Priest, {20.0f, 0.0f, 20.0f});
    CombatController& ally = SpawnUnit(Unit::Knight, {22.0f, 0.0f, 20.0f});
    ally.ReceiveHit(10.0f);
    priest.Attack(ally);
    EXPECT_FLOAT_EQ(ally.Stats()->TemporaryHealthValue(), 100.0f);
    EXPECT_EQ(ally.HealthBar()->HealthText(), "100");
    // Healing uses up the attack interval just as a blow does.
    EXPECT_FALSE(priest.IsAbleToAttack());
}

TEST_F(CombatTest, ArcherLoosesAnArrowThatFliesToItsTargetAndGoesBack) {
    CombatController& archer = SpawnUnit(Unit::Archer, {20.0f, 0.0f, 20.0f});
    CombatController& mob = SpawnMob(Mob::OrcSpearman, {40.0f, 0.0f, 20.0f});
    archer.gameObject().GetComponent<UnitMovementControl>()->SetIsActiveInBattle(false);
    mob.gameObject().GetComponent<UnitMovementControl>()->SetIsActiveInBattle(false);
    frames.Frames(1);
    archer.Attack(mob);
    // The arrow comes from a pool that has its own object in the world, so a pool found under this
    // name shows that the shot was taken.
    GameObject* pool = world.Find("Arrow Pool");
    ASSERT_NE(pool, nullptr);
    Arrow* arrow = pool->GetComponentInChildren<Arrow>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsFlying());
    EXPECT_FLOAT_EQ(arrow->transform().Position().y, 1.0f);  // half the agent's height
    // Half a second is enough for the 20 m to the mob. The pointer stays usable afterwards because
    // the arrow goes back to its pool instead of being destroyed.
    frames.Seconds(0.5);
    EXPECT_TRUE(arrow->IsInPool());
}

TEST_F(CombatTest, HealthBarsFaceTheCameraHideNumbersFromHighUpAndShrinkDuringIntroFlights) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.AddComponent<Camera>();
    cameraObject.transform().SetPosition({20.0f, 30.0f, 0.0f});
    cameraObject.transform().LookAt({20.0f, 0.0f, 20.0f});
    CombatController& unit = SpawnUnit(Unit::Knight, {20.0f, 0.0f, 20.0f});
    // Turned away from the camera's direction on purpose: a bar that simply kept its fighter's
    // rotation would fail the check below.
    unit.transform().SetEulerAngles({0.0f, 70.0f, 0.0f});
    HealthBarScript& bar = *unit.HealthBar();
    frames.Frames(1);
    const Vec3 barForward = bar.transform().Forward();
    const Vec3 cameraForward = cameraObject.transform().Forward();
    // The bar takes on the camera's own direction and does not point at the camera's position, so
    // bars across the field stay parallel to the screen.
    EXPECT_NEAR(Distance(barForward, cameraForward), 0.0f, 1e-3f);
    EXPECT_TRUE(bar.NumbersVisible());

    // The first position, at a height of 30, was below the limit of 45, and this one is above it.
    // The frame that follows lets the bar notice the move.
    cameraObject.transform().SetPosition({20.0f, 60.0f, 0.0f});
    frames.Frames(1);
    EXPECT_FALSE(bar.NumbersVisible()) << "above the height of 45 the numbers are hidden";

    // No frame runs between the event and the check, so the bar has to change its scale while the
    // event is being fired.
    EventStream::FireEvent(Enums::EventTypes::CinematicsStarted);
    EXPECT_EQ(bar.MainBarScale(), 0.0f);
    EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
    EXPECT_EQ(bar.MainBarScale(), HealthBarScript::kShownScale);
}

TEST_F(CombatTest, AdvertisementBonusChangeRedrawsPlayerBarsFromTheirUnchangedBlocks) {
    CombatController& unit = SpawnUnit(Unit::Knight, {20.0f, 0.0f, 20.0f});
    CombatController& mob = SpawnMob(Mob::OrcSpearman, {40.0f, 0.0f, 20.0f});
    unit.ReceiveHit(40.0f);
    mob.ReceiveHit(40.0f);
    EventStream::FireEvent(Enums::EventTypes::AdBonusChanged);
    EXPECT_EQ(unit.HealthBar()->HealthText(), "100");  // the bar is full again, the block is not
    // The event touches only what the bar shows. The stats still hold 100 - 40 = 60, so the
    // fighter is as close to death as before.
    EXPECT_FLOAT_EQ(unit.Stats()->TemporaryHealthValue(), 60.0f);
    // The mob took the same hit, and its bar keeps the true value because the redraw concerns
    // player units only.
    EXPECT_EQ(mob.HealthBar()->HealthText(), "60");
}

}  // namespace
}  // namespace orc::game
