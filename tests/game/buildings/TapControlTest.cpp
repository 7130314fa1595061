/*
 * Drives TapControl with simulated taps and reads the result from the health of mobs placed around
 * the tapped spot. The fixture puts a camera above a flat terrain box, so a tap at the screen's
 * centre lands on the world's origin and a mob's distance from the strike is simply its distance
 * from there. Two taps close together in time make a strike. The tests vary the gap, the army, the
 * state and number of the mobs, and what may block a tap, such as interface or cinematics.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrameDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/CombatController.h"
#include "game/battle/ObjectPool.h"
#include "game/buildings/TapControl.h"
#include "game/core/EventStream.h"
#include "tests/game/buildings/KingdomTestSupport.h"

namespace orc::game {
namespace {

using testing::KingdomRun;
using testing::ScopedCatalogue;

// The screen's centre, where the camera looks straight down at the world's origin.
const Vec2 kCentre{540.0f, 960.0f};

class TapControlTest : public ::testing::Test {
protected:
    TapControlTest() {
        GameObject& camera = run.world.CreateObject("Camera");
        camera.SetTag(Camera::kMainCameraTag);
        camera.transform().SetPosition({0.0f, 40.0f, 0.0f});
        camera.transform().SetRotation(Quat::Euler(90.0f, 0.0f, 0.0f));
        camera.AddComponent<Camera>();
        GameObject& terrain = run.world.CreateObject("Terrain");
        terrain.SetLayer(TapControl::kTerrainLayer);
        // The box is one unit thick and centred half a unit down, which puts its upper face at
        // height 0, where the mobs stand.
        terrain.transform().SetPosition({0.0f, -0.5f, 0.0f});
        terrain.AddComponent<BoxCollider>(Vec3{200.0f, 1.0f, 200.0f});
        run.world.Build([&] {
            tap = run.world.CreateObject("TapControl").AddComponent<TapControl>();
            tap->SetDamageAreaEffectTemplate(TemplateRef{BattleTemplates::kTapMarker});
        });
        run.world.System<EventSystem>();
        // One frame passes before the first tap, so the objects made above have started.
        input.Frames(1);
    }

    // Takes a mob from the pool and initialises it at the given place. It starts with the
    // catalogue's 100 Health, the figure the expectations count down from. The pool keeps the
    // object, so the reference is not the test's to delete.
    CombatController& Mob(Vec3 at, bool immune = false) {
        auto* mob = GetPooledInstance<CombatController>(
            TemplateRef{BattleTemplates::MobTemplateName(Enums::EnemyUnitNames::OrcSpearman)}, false);
        mob->InitMob(at, Quat::Identity(), immune, 1.0f, 1.0f, Vec3::One(), nullptr, {});
        return *mob;
    }
    float Health(const CombatController& mob) { return mob.Stats()->TemporaryHealthValue(); }
    // Two taps at the screen's centre, the second beginning `framesApart` frames after the first.
    void DoubleTap(int framesApart) {
        // A tap itself lasts two frames, hence the subtraction below. DoubleTap(4) waits 2 frames,
        // so the second tap begins 4 frames, or 0.2 s, after the first. The argument must be at
        // least 2.
        input.Tap(kCentre);
        input.Frames(framesApart - 2);
        input.Tap(kCentre);
    }

    ScopedPreferenceStore prefs;
    ScopedCatalogue catalogue;
    ScopedInput scopedInput;
    KingdomRun run;
    // Bound to both the run's world and the scoped input, so it has to be declared after them.
    InputFrameDriver input{run.world, *scopedInput, 0.05};
    TapControl* tap = nullptr;
};

TEST_F(TapControlTest, TwoQuickTapsStrikeEveryVulnerableLivingMobNearTheSecond) {
    // The two near mobs stand 2 and 2.5 units from the tapped point and the far one 8, so the
    // strike's reach must end somewhere between 2.5 and 8.
    CombatController& near1 = Mob({2.0f, 0.0f, 0.0f});
    CombatController& near2 = Mob({0.0f, 0.0f, -2.5f});
    CombatController& immune = Mob({-2.0f, 0.0f, 0.0f}, true);
    CombatController& far = Mob({8.0f, 0.0f, 0.0f});
    input.Frames(1);
    input.Tap(kCentre);
    EXPECT_FLOAT_EQ(Health(near1), 100.0f);  // a single tap does nothing
    input.Frames(2);
    input.Tap(kCentre);  // 0.2 s after the first
    // No unit building stands, so the army's attack power is 0 and a strike deals 5.
    EXPECT_FLOAT_EQ(Health(near1), 95.0f);
    EXPECT_FLOAT_EQ(Health(near2), 95.0f);
    EXPECT_FLOAT_EQ(Health(immune), 100.0f);
    EXPECT_FLOAT_EQ(Health(far), 100.0f);
}

TEST_F(TapControlTest, TapsTooFarApartDoNotStrike) {
    CombatController& mob = Mob({2.0f, 0.0f, 0.0f});
    DoubleTap(8);  // 0.4 s
    EXPECT_FLOAT_EQ(Health(mob), 100.0f);
    // The late tap was not a strike but still starts a new pair: it lasts 2 frames and 2 more
    // pass, so the next one begins 0.2 s after it.
    input.Frames(2);
    input.Tap(kCentre);  // but this one follows the last closely enough
    EXPECT_FLOAT_EQ(Health(mob), 95.0f);
}

TEST_F(TapControlTest, AStrikeDealsAQuarterOfTheArmysAverageStrength) {
    run.SetWoodAndStone(10'000, 10'000);
    // The Archer's next unit has Strength 10 and the Barracks' 11 (its unit type's base); the
    // temple's healers do not count.
    ASSERT_NE(run.BuildOn(run.Slot(1), Enums::BuildingType::Archery), nullptr);
    ASSERT_NE(run.BuildOn(run.Slot(2), Enums::BuildingType::Barracks), nullptr);
    ASSERT_NE(run.BuildOn(run.Slot(3), Enums::BuildingType::Temple), nullptr);
    CombatController& mob = Mob({2.0f, 0.0f, 0.0f});
    DoubleTap(4);
    // The average of 10 and 11 is 10.5, and a quarter of that is 2.625, which leaves 97.375.
    EXPECT_FLOAT_EQ(Health(mob), 100.0f - 10.5f * 0.25f);
}

TEST_F(TapControlTest, DeadMobsAreNotStruckAgain) {
    CombatController& mob = Mob({2.0f, 0.0f, 0.0f});
    // The hit equals the mob's full Health, so it is dead at exactly 0 before the first tap.
    mob.ReceiveHit(100.0f);
    ASSERT_FALSE(mob.IsAlive());
    DoubleTap(4);
    EXPECT_FLOAT_EQ(Health(mob), 0.0f);
}

TEST_F(TapControlTest, ATapOverTheInterfaceIsNotATap) {
    CombatController& mob = Mob({2.0f, 0.0f, 0.0f});
    input.Tap(kCentre);
    const float firstTap = tap->LastClickTime();
    GameObject& canvas = CreateCanvas(run.world, "Hud");
    // Stretched over the whole canvas, so the panel covers the point being tapped.
    RectTransform::Of(CreateImage(canvas, "Panel").gameObject()).Stretch();
    input.Tap(kCentre);
    // Exact equality is right here: the stored time must be left untouched, not merely come out
    // close. Had the covered tap been recorded, it would have replaced the first one.
    EXPECT_EQ(tap->LastClickTime(), firstTap);
    EXPECT_FLOAT_EQ(Health(mob), 100.0f);
    canvas.SetActive(false);
    input.Tap(kCentre);  // 0.2 s after the tap that counted
    EXPECT_FLOAT_EQ(Health(mob), 95.0f);
}

TEST_F(TapControlTest, CinematicsSwitchTheStrikeOff) {
    CombatController& mob = Mob({2.0f, 0.0f, 0.0f});
    EventStream::FireEvent(Enums::EventTypes::CinematicsStarted);
    EXPECT_FALSE(tap->IsInteractable());
    DoubleTap(4);
    EXPECT_FLOAT_EQ(Health(mob), 100.0f);
    EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
    DoubleTap(4);
    // Exactly one strike of 5. The taps made during the cinematics add nothing to it.
    EXPECT_FLOAT_EQ(Health(mob), 95.0f);
}

TEST_F(TapControlTest, AStrikeHitsAtMostTwentyFiveMobs) {
    std::vector<CombatController*> mobs;
    // Six columns from x = -1.25 to 1.25 and five rows from z = 1 to 3, so the farthest mob is
    // 3.25 units from the tapped point.
    for (int i = 0; i < 30; ++i)
        mobs.push_back(
            &Mob({static_cast<float>(i % 6) * 0.5f - 1.25f, 0.0f, static_cast<float>(i / 6) * 0.5f + 1.0f}));
    input.Frames(1);
    DoubleTap(4);
    int struck = 0;
    for (const CombatController* mob : mobs)
        struck += Health(*mob) < 100.0f ? 1 : 0;
    EXPECT_EQ(struck, 25);
}

}  // namespace
}  // namespace orc::game
