#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldBarRegistry.h"
#include "game/battle/HealthBarScript.h"
#include "game/core/EventStream.h"
#include "tests/game/battle/BattleTestSupport.h"

namespace orc::game {
namespace {

using battle_test::BattleField;
using battle_test::Mob;
using battle_test::Unit;

// What the drawing gets of a fighter's health bar: the bar the renderer lists and draws.
class HealthBarTest : public BattleField {
protected:
    static WorldBar& Drawn(CombatController& fighter) {
        WorldBar* bar = fighter.HealthBar()->GetComponent<WorldBar>();
        EXPECT_NE(bar, nullptr) << "a fighter's health bar has nothing for the renderer";
        return *bar;
    }
    bool Listed(const WorldBar& bar) {
        const auto& bars = world.System<WorldBarRegistry>().Bars();
        return std::find(bars.begin(), bars.end(), &bar) != bars.end();
    }
    Transform& MainCamera(Vec3 at, Vec3 lookAt) {
        GameObject& camera = world.CreateObject("Main Camera");
        camera.SetTag(Camera::kMainCameraTag);
        camera.AddComponent<Camera>();
        camera.transform().SetPosition(at);
        camera.transform().LookAt(lookAt);
        return camera.transform();
    }
};

TEST_F(HealthBarTest, TheDrawnBarFollowsHealthAndAttackPowerInTheFightersColours) {
    CombatController& unit = SpawnUnit(Unit::Knight, {20.0f, 0.0f, 20.0f});
    CombatController& mob = SpawnMob(Mob::OrcSpearman, {40.0f, 0.0f, 20.0f});
    WorldBar& unitBar = Drawn(unit);
    WorldBar& mobBar = Drawn(mob);
    EXPECT_EQ(unitBar.FillColor(), HealthBarScript::kPlayerUnitFill);
    EXPECT_EQ(mobBar.FillColor(), HealthBarScript::kMobFill);
    for (WorldBar* bar : {&unitBar, &mobBar}) {
        EXPECT_TRUE(Listed(*bar));
        EXPECT_TRUE(bar->Visible());
        EXPECT_FLOAT_EQ(bar->Fraction(), 1.0f);
        EXPECT_EQ(bar->LabelText(WorldBar::kOnBar), "100");
        EXPECT_GT(bar->transform().Position().y, 2.0f) << "over the head";
    }
    EXPECT_EQ(unitBar.LabelText(WorldBar::kBeside), unit.HealthBar()->AttackPowerText());
    EXPECT_EQ(mobBar.LabelText(WorldBar::kBeside), mob.HealthBar()->AttackPowerText());
    EXPECT_FALSE(unitBar.LabelText(WorldBar::kBeside).empty());

    mob.ReceiveHit(40.0f);
    EXPECT_FLOAT_EQ(mobBar.Fraction(), 0.6f);
    EXPECT_EQ(mobBar.LabelText(WorldBar::kOnBar), "60");
    mob.Heal(15.0f);
    EXPECT_FLOAT_EQ(mobBar.Fraction(), 0.75f);
    EXPECT_EQ(mobBar.LabelText(WorldBar::kOnBar), "75");

    // The advertisement bonus refills a player's bar and its attack number.
    unit.ReceiveHit(50.0f);
    EventStream::FireEvent(Enums::EventTypes::AdBonusChanged);
    EXPECT_FLOAT_EQ(unitBar.Fraction(), 1.0f);
    EXPECT_EQ(unitBar.LabelText(WorldBar::kOnBar), "100");

    // A bar without an attack text shows none.
    unit.HealthBar()->SetHasAttackPowerText(false);
    EXPECT_EQ(unitBar.LabelText(WorldBar::kBeside), "");
}

TEST_F(HealthBarTest, DeadPooledAndIntroFlightBarsAreNotDrawnAndComeBackWithTheFighter) {
    CombatController& unit = SpawnUnit(Unit::Swordsman, {20.0f, 0.0f, 20.0f});
    CombatController& mob = SpawnMob(Mob::OrcSpearman, {40.0f, 0.0f, 20.0f});
    WorldBar& unitBar = Drawn(unit);
    WorldBar& mobBar = Drawn(mob);

    // Overkill: the number says 0 and nothing is left of the bar while the fighter falls.
    mob.ReceiveHit(500.0f);
    EXPECT_FALSE(mob.IsAlive());
    EXPECT_EQ(mobBar.LabelText(WorldBar::kOnBar), "0");
    EXPECT_FLOAT_EQ(mobBar.Fraction(), 0.0f);
    EXPECT_FALSE(mobBar.Visible());

    // The intro flight hides every bar and its end brings back only the living ones.
    EventStream::FireEvent(Enums::EventTypes::CinematicsStarted);
    EXPECT_FALSE(unitBar.Visible());
    EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
    EXPECT_TRUE(unitBar.Visible());
    EXPECT_FALSE(mobBar.Visible());

    // Back in its pool the fighter's bar is off the renderer's list; out again, it is full.
    mob.ReturnToPool();
    EXPECT_FALSE(Listed(mobBar));
    CombatController& again = SpawnMob(Mob::OrcSpearman, {40.0f, 0.0f, 30.0f});
    ASSERT_EQ(&again, &mob) << "the pool hands the same fighter out again";
    EXPECT_TRUE(Listed(mobBar));
    EXPECT_TRUE(mobBar.Visible());
    EXPECT_FLOAT_EQ(mobBar.Fraction(), 1.0f);
    EXPECT_EQ(mobBar.LabelText(WorldBar::kOnBar), "100");

    // A fighter taken out during an intro flight comes out with its bar hidden like the others.
    unit.ReturnToPool();
    EventStream::FireEvent(Enums::EventTypes::CinematicsStarted);
    CombatController& during = SpawnUnit(Unit::Swordsman, {20.0f, 0.0f, 20.0f});
    ASSERT_EQ(&during, &unit);
    EXPECT_FALSE(Drawn(during).Visible());
    EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
    EXPECT_TRUE(Drawn(during).Visible());
}

TEST_F(HealthBarTest, NumbersAreDrawnOnlyWhileTheCameraIsLowEnough) {
    Transform& camera = MainCamera({20.0f, 30.0f, 0.0f}, {20.0f, 0.0f, 20.0f});
    CombatController& unit = SpawnUnit(Unit::Knight, {20.0f, 0.0f, 20.0f});
    WorldBar& bar = Drawn(unit);
    frames.Frames(1);
    EXPECT_TRUE(bar.LabelsVisible());
    camera.SetPosition({20.0f, 60.0f, 0.0f});
    frames.Frames(1);
    EXPECT_FALSE(bar.LabelsVisible());
    EXPECT_TRUE(bar.Visible()) << "the bar itself stays";
    camera.SetPosition({20.0f, 44.0f, 0.0f});
    frames.Frames(1);
    EXPECT_TRUE(bar.LabelsVisible());
}

}  // namespace
}  // namespace orc::game
