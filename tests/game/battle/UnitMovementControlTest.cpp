/*
 * Checks how fighters pick targets, chase, stop and die, in two settings. The standing fixture
 * assembles fighters from bare components, so positions stay as given and range limits can be
 * tested to the hundredth. The walking fixture uses the battlefield with its navigation mesh to
 * check real movement over time. Tests mostly follow one pattern: place fighters, take the
 * bystanders out of battle, advance frames, then read target, destination, health or animator
 * flags.
 */
#include "game/battle/UnitMovementControl.h"

#include <gtest/gtest.h>

#include "engine/fx/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/CombatController.h"
#include "game/battle/MobSpawnController.h"
#include "tests/game/battle/BattleTestSupport.h"

namespace orc::game {
namespace {

using battle_test::BattleField;
using battle_test::Mob;
using battle_test::ScopedCatalogue;
using battle_test::Unit;

// Fighters without navigation, standing exactly where they are put, for decisions that hang on exact
// distances (base stats: attack range 2, aggro range 10).
class StandingFightersTest : public ::testing::Test {
protected:
    // The side, the unit name and the movement component are all in place before IniUnit or
    // InitMob runs, so the initialiser meets a fully assembled fighter. With no unit named, both
    // sides are made as Knight.
    CombatController& Make(bool player, Vec3 at, Unit unit = Unit::Knight) {
        GameObject& object = world.CreateObject(player ? "Unit" : "Mob");
        auto* combat = object.AddComponent<CombatController>();
        combat->SetIsPlayerUnit(player);
        combat->SetUnitName(unit);
        object.AddComponent<UnitMovementControl>();
        if (player) {
            combat->IniUnit(at, at, nullptr);
        } else {
            combat->InitMob(at, Quat::Identity(), false, 1.0f, 1.0f, Vec3::One(), nullptr, {});
        }
        return *combat;
    }
    static UnitMovementControl& Movement(CombatController& c) { return *c.UnitMovementControl(); }
    // Health left at this moment. The tests count on 100 at the start, so a hit of 30 reads as 70.
    static float Health(const CombatController& c) { return c.Stats()->TemporaryHealthValue(); }

    // Members are destroyed in reverse order: the frame driver goes before the world it was built
    // on, and the catalogue and log capture outlast that world.
    ScopedCatalogue catalogue;
    ScopedLogCapture log;
    World world;
    FrameDriver frames{world};
};

TEST_F(StandingFightersTest, AttackAtExactlyTheRangeAndChaseOnlyWithinAggroRangeUnlessDispatched) {
    struct Case {
        const char* what;
        float distance;
        bool dispatched;
        bool attacks;
        bool chases;
    };
    // The distances sit on and just past each limit. Both limits are inclusive: 2.0 attacks while
    // 2.01 chases, and 10.0 chases while 10.01 does so only when dispatched.
    const Case cases[] = {
        {"exactly at attack range", 2.0f, false, true, false},
        {"just beyond attack range, within aggro range", 2.01f, false, false, true},
        {"exactly at aggro range", 10.0f, false, false, true},
        {"aggro range + 0.01, not dispatched", 10.01f, false, false, false},
        {"aggro range + 0.01, dispatched", 10.01f, true, false, true},
        {"far away, dispatched", 80.0f, true, false, true},
    };
    for (const Case& c : cases) {
        // Sent to a gathering point beside it, as a new unit is.
        const Vec3 gatheringPoint{0.0f, 0.0f, -1.0f};
        // The unit stands at the origin and the mob on the x axis, so the case's distance is
        // exactly the gap between them.
        CombatController& unit = Make(true, {0.0f, 0.0f, 0.0f});
        unit.UnitMovementControl()->SetTarget(gatheringPoint);
        CombatController& mob = Make(false, {c.distance, 0.0f, 0.0f});
        // Keeps the mob out of the fight, so that what is measured comes from the unit's decisions
        // alone.
        Movement(mob).SetIsActiveInBattle(false);
        if (c.dispatched)
            Movement(unit).GoIntoBattle();
        frames.Frames(3);
        EXPECT_EQ(Health(mob) < 100.0f, c.attacks) << c.what;
        // The mob is the target in every case, even at 10.01 without dispatch. Having a target
        // does not by itself make the unit walk to it.
        EXPECT_EQ(Movement(unit).CurrentTarget(), &mob) << c.what;
        EXPECT_EQ(Movement(unit).LastDestination() == mob.transform().Position(), c.chases) << c.what;
        // Attacking cancels the walk; otherwise the unit keeps walking (to the mob or its gathering point).
        EXPECT_EQ(Movement(unit).HasDestination(), !c.attacks) << c.what;
        // Both fighters go, and a frame passes, before the next case, so that a leftover mob
        // cannot be chosen as its target.
        world.Destroy(unit.gameObject());
        world.Destroy(mob.gameObject());
        frames.Frames(1);
    }
}

TEST_F(StandingFightersTest, ATargetKilledByTheBlowIsDroppedAndTheNextOneTaken) {
    CombatController& unit = Make(true, {0.0f, 0.0f, 0.0f});
    CombatController& near = Make(false, {1.0f, 0.0f, 0.0f});
    // About 1.8 from the unit (the root of 1.5² + 1²), so within attack range 2 but farther than
    // the first mob. The unit can hit either without walking.
    CombatController& next = Make(false, {1.5f, 0.0f, 1.0f});
    for (CombatController* mob : {&near, &next})
        Movement(*mob).SetIsActiveInBattle(false);
    // Leaves 5 of 100 health, so that the unit's first blow is enough to kill.
    near.ReceiveHit(95.0f);
    frames.Frames(2);
    EXPECT_FALSE(near.IsAlive());
    EXPECT_EQ(Movement(unit).CurrentTarget(), nullptr);
    // The interval (1 s) passes before the next blow, which goes to the next mob.
    frames.Seconds(1.1);
    EXPECT_LT(Health(next), 100.0f);
    EXPECT_EQ(Movement(unit).CurrentTarget(), &next);
}

TEST_F(StandingFightersTest, HealerTargetsOnlyInjuredAlliesThatAreNotHealers) {
    CombatController& priest = Make(true, {0.0f, 0.0f, 0.0f}, Unit::Priest);
    CombatController& otherPriest = Make(true, {1.0f, 0.0f, 0.0f}, Unit::Priest);
    CombatController& knight = Make(true, {5.0f, 0.0f, 0.0f});
    Movement(otherPriest).SetIsActiveInBattle(false);
    Movement(knight).SetIsActiveInBattle(false);
    // The other priest is both hurt and nearest, so only the rule about healers can keep it from
    // being chosen. The knight is still unhurt and is no candidate either.
    otherPriest.ReceiveHit(30.0f);
    Movement(priest).GoIntoBattle();
    frames.Frames(2);
    EXPECT_EQ(Movement(priest).CurrentTarget(), nullptr) << "no injured ally that is not a healer";
    EXPECT_FALSE(Movement(priest).HasDestination()) << "a dispatched healer without target stops";
    // Still 70 after the hit of 30, so no healing reached it.
    EXPECT_FLOAT_EQ(Health(otherPriest), 70.0f);

    knight.ReceiveHit(30.0f);
    frames.Frames(2);
    EXPECT_EQ(Movement(priest).CurrentTarget(), &knight);
    EXPECT_TRUE(Movement(priest).HasDestination());  // out of its reach: it walks there
}

TEST_F(StandingFightersTest, ADeadFighterPlaysDyingAndIsGivenBackFiveSecondsLater) {
    GameObject& model = world.CreateObject("Model");
    CombatController& mob = Make(false, {0.0f, 0.0f, 0.0f});
    // The animator sits on a child object, not on the fighter itself.
    model.transform().SetParent(&mob.transform());
    auto* animator = model.AddComponent<Animator>();
    // Watches for the destruction, which a plain pointer could not show.
    Ref<GameObject> object = &mob.gameObject();
    mob.ReceiveHit(500.0f);
    frames.Frames(2);
    EXPECT_TRUE(animator->GetBool(UnitMovementControl::kIsDying));
    EXPECT_FALSE(animator->GetBool(UnitMovementControl::kIsMoving));
    // The two checks bracket the five seconds: the object still exists after about 4.8 s and is
    // gone after about 5.2 s.
    frames.Seconds(4.8);
    EXPECT_TRUE(object);
    frames.Seconds(0.4);
    EXPECT_FALSE(object) << "placed by hand, so given back means destroyed";
}

// Movement on the navigation mesh.
class WalkingFightersTest : public BattleField {};

TEST_F(WalkingFightersTest, TheWalkingAnimationStopsOnlyOnceTheUnitStandsStill) {
    CombatController& unit = SpawnUnit(Unit::Swordsman, {10.0f, 0.0f, 10.0f}, {30.0f, 0.0f, 10.0f});
    auto* animator = unit.gameObject().GetComponentInChildren<Animator>();
    NavMeshAgent* agent = unit.MeshAgent();
    bool stoppedWhileMoving = false;
    ASSERT_TRUE(frames.Until(
        [&] {
            // Runs again and again during the walk, so an animation that stops early is caught
            // even if it starts again before arrival.
            if (!animator->GetBool(UnitMovementControl::kIsMoving) && agent->Velocity().Length() > 0.0f) {
                stoppedWhileMoving = true;
            }
            // Zero velocity alone would also hold before the unit sets off, so a path that is no
            // longer being computed is required too.
            return agent->HasPath() && agent->Velocity().Length() == 0.0f && !agent->PathPending();
        },
        10.0));
    // Gives the movement control time to notice the standstill and switch the animation off.
    frames.Frames(2);
    EXPECT_FALSE(stoppedWhileMoving);
    EXPECT_FALSE(animator->GetBool(UnitMovementControl::kIsMoving));
    EXPECT_NEAR(unit.transform().Position().x, 30.0f, 0.2f);
}

TEST_F(WalkingFightersTest, AMobLuredBeyondItsCampWalksBackWhenNoUnitIsInReach) {
    GameObject& campObject = world.CreateObject("Camp");
    campObject.transform().SetPosition({20.0f, 0.0f, 20.0f});
    campObject.SetActive(false);  // its waves are not wanted here
    auto* camp = campObject.AddComponent<MobSpawnController>();
    camp->SetSpawnRadius(5.0f);
    // Starts 40 from the camp's centre, whose radius is 5. The unit placed next is about 89 from
    // the mob, so it gives no reason to stay away from camp.
    CombatController& mob = SpawnMob(Mob::OrcSpearman, {60.0f, 0.0f, 20.0f}, camp);
    SpawnUnit(Unit::Swordsman, {100.0f, 0.0f, 100.0f}).UnitMovementControl()->SetIsActiveInBattle(false);
    ASSERT_TRUE(frames.Until(
        [&] {
            // Half a unit more than the spawn radius. Covering the 34.5 in 15 s takes an average
            // of about 2.3 per second.
            return Distance(mob.transform().Position(), {20.0f, 0.0f, 20.0f}) < 5.5f;
        },
        15.0));
    // Once inside its radius it stays there.
    frames.Seconds(2.0);
    // Looser than the arrival check, so small movements around the edge of the radius do not fail
    // the test.
    EXPECT_LT(Distance(mob.transform().Position(), {20.0f, 0.0f, 20.0f}), 7.0f);
}

TEST_F(WalkingFightersTest, DispatchedUnitsChaseAndKillAMobAcrossTheField) {
    CombatController& unit = SpawnUnit(Unit::Knight, {10.0f, 0.0f, 10.0f});
    CombatController& mob = SpawnMob(Mob::OrcSpearman, {90.0f, 0.0f, 90.0f});
    mob.UnitMovementControl()->SetIsActiveInBattle(false);
    // The mob is about 113 away across the diagonal, so the unit sets out only because it is
    // dispatched.
    unit.UnitMovementControl()->GoIntoBattle();
    ASSERT_TRUE(frames.Until([&] { return !mob.IsAlive(); }, 40.0));
    // With no mob left, a dispatched unit stops where it stands.
    frames.Frames(3);
    EXPECT_FALSE(unit.UnitMovementControl()->HasDestination());
    EXPECT_FALSE(unit.MeshAgent()->HasPath());
}

}  // namespace
}  // namespace orc::game
