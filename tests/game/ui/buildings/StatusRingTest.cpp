/*
 * Checks the timer ring on a building by running a small kingdom and reading back the ring's fill,
 * scale and label texts. The fixture registers the building templates and a main camera; each test
 * then places an Archery or a Farm and takes its ring from StatusBar(). Time is advanced through
 * run.driver, so fills and scales are read after the frames that update them, while label changes
 * are read straight after the upgrade or event that causes them.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/buildings/BuildingTemplates.h"
#include "game/buildings/FarmUpgradeableBuilding.h"
#include "game/core/EventStream.h"
#include "game/ui/buildings/BuildingStatusRings.h"
#include "game/ui/buildings/GoldCircularProgressBarUI.h"
#include "game/ui/buildings/HpStrCircularProgressBarUI.h"
#include "tests/game/buildings/KingdomTestSupport.h"

namespace orc::game {
namespace {

using testing::KingdomRun;
using testing::ScopedCatalogue;
using Upgrade = Enums::BuildingUpgradeType;

constexpr float kRingScale = 0.02f;

// A kingdom whose buildings carry their rings, seen by a main camera.
class StatusRingTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so run.world already exists here. The templates
    // must be registered before a test builds anything from them.
    StatusRingTest() {
        BuildingStatusRings::RegisterBuildingTemplates(run.world.templates());
        GameObject& object = run.world.CreateObject("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        object.transform().SetPosition({0, 30, -30});
        camera = object.AddComponent<Camera>();
    }

    // Also sets archery, through which tests upgrade or destroy the building behind the ring. The
    // reference is good only while that building exists.
    HpStrCircularProgressBarUI& BuildArcheryRing() {
        UpgradeableBuilding* building = run.BuildOn(run.Slot(1), Enums::BuildingType::Archery);
        EXPECT_NE(building, nullptr);
        archery = building;
        auto* ring = dynamic_cast<HpStrCircularProgressBarUI*>(building->StatusBar());
        EXPECT_NE(ring, nullptr);
        return *ring;
    }

    ScopedPreferenceStore prefs;
    ScopedCatalogue catalogue;
    ScopedLogCapture log;
    // Declared after the store, catalogue and log capture, so the kingdom is destroyed before
    // them.
    KingdomRun run;
    Camera* camera = nullptr;
    UpgradeableBuilding* archery = nullptr;
};

TEST_F(StatusRingTest, TheRingEmptiesOverEachSpawnWaitAndStartsFullAgain) {
    HpStrCircularProgressBarUI& ring = BuildArcheryRing();
    run.driver.Frames(2);
    EXPECT_TRUE(ring.IsTimerRunning());
    EXPECT_FLOAT_EQ(ring.StartingTime(), testing::kRespawnSeconds);
    EXPECT_NEAR(ring.CircleBarImage()->FillAmount(), 1.0f, 0.01f);
    // 7.5 of 15 seconds leaves half the ring. The further 7.6 seconds end just past 15, so the new
    // wait has lost only about a hundredth of its fill.
    run.driver.Seconds(7.5);
    EXPECT_NEAR(ring.CircleBarImage()->FillAmount(), 0.5f, 0.01f);
    // The unit comes out and the next wait begins full.
    run.driver.Seconds(7.6);
    EXPECT_NEAR(ring.CircleBarImage()->FillAmount(), 1.0f, 0.02f);
    EXPECT_TRUE(ring.IsTimerRunning());
}

TEST_F(StatusRingTest, ATimerThatRunsOutStopsAndKeepsItsLastFill) {
    HpStrCircularProgressBarUI& ring = BuildArcheryRing();
    run.driver.Frames(1);
    ring.SetTimer(0.2f);
    run.driver.Seconds(0.5);
    EXPECT_FALSE(ring.IsTimerRunning());
    // Stopping does not force the fill to zero: the last value drawn stays, so a small range above
    // zero is accepted and then checked not to move.
    const float last = ring.CircleBarImage()->FillAmount();
    EXPECT_GT(last, 0.0f);
    EXPECT_LT(last, 0.3f);
    run.driver.Seconds(0.5);
    EXPECT_FLOAT_EQ(ring.CircleBarImage()->FillAmount(), last);

    // A wait of no length shows an empty ring.
    ring.SetTimer(0.0f);
    run.driver.Frames(1);
    EXPECT_FLOAT_EQ(ring.CircleBarImage()->FillAmount(), 0.0f);
    EXPECT_FALSE(ring.IsTimerRunning());
}

TEST_F(StatusRingTest, TheRingHidesWhileTheCameraIsHighAboveTheKingdom) {
    HpStrCircularProgressBarUI& ring = BuildArcheryRing();
    run.driver.Frames(1);
    struct Case {
        float height;
        float scale;
    };
    // Height 45 still shows the ring and 45.5 does not, so the limit itself counts as visible. The
    // last case comes back down to 20 to show that hiding is undone.
    for (const Case c :
         {Case{30, kRingScale}, Case{45, kRingScale}, Case{45.5f, 0}, Case{100, 0}, Case{20, kRingScale}}) {
        SCOPED_TRACE(c.height);
        camera->transform().SetPosition({0, c.height, -30});
        run.driver.Frames(1);
        EXPECT_FLOAT_EQ(ring.transform().LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(ring.transform().LocalScale().y, c.scale);
    }
}

TEST_F(StatusRingTest, LabelsShowTheNextUnitsStrengthAndHealthAndFollowTheirUpgrades) {
    HpStrCircularProgressBarUI& ring = BuildArcheryRing();
    // An archer has 10 Strength and 100 Health in the test data; every level adds 10 %.
    EXPECT_EQ(ring.StrValueText()->GetText(), "10");
    EXPECT_EQ(ring.HpValueText()->GetText(), "100");
    run.SetWoodAndStone(1000, 1000);
    archery->UpgradeBuildingStat(Upgrade::Health);
    EXPECT_EQ(ring.HpValueText()->GetText(), "110");
    EXPECT_EQ(ring.StrValueText()->GetText(), "10");
    // Levels add up instead of compounding: 10 x 1.5 = 15, whereas 10 x 1.1 five times over would
    // be about 16.
    archery->SetStatLevel(Upgrade::Strength, 5);
    EXPECT_EQ(ring.StrValueText()->GetText(), "15");

    // Changes from elsewhere (unit statistics, equipment) refresh both labels.
    ring.StrValueText()->SetText("");
    ring.HpValueText()->SetText("");
    // With both labels blanked, the old texts cannot pass for a refresh; the values must be worked
    // out again from the building.
    EventStream::FireEvent(Enums::EventTypes::ItemEquipped);
    EXPECT_EQ(ring.StrValueText()->GetText(), "15");
    EXPECT_EQ(ring.HpValueText()->GetText(), "110");
}

TEST_F(StatusRingTest, TheFarmsRingShowsTheGoldOfEachPayment) {
    GameObject* object =
        BuildingTemplates::Instantiate(run.world, Enums::BuildingType::Farm, run.Slot(2).transform());
    ASSERT_NE(object, nullptr);
    auto* farm = object->GetComponent<FarmUpgradeableBuilding>();
    auto* ring = dynamic_cast<GoldCircularProgressBarUI*>(farm->StatusBar());
    ASSERT_NE(ring, nullptr);
    run.driver.Frames(1);
    EXPECT_EQ(ring->GoldPerTickValueText()->GetText(), "5");
    EXPECT_FLOAT_EQ(ring->StartingTime(), testing::kFarmSeconds);
    // (5 + 1) x 1.1 = 6.6 Gold.
    farm->SetStatLevel(Upgrade::GoldPerTick, 1);
    // The label shows whole Gold, and 6.6 is rounded to 7 where cutting off would give 6.
    EXPECT_EQ(ring->GoldPerTickValueText()->GetText(), "7");
}

TEST_F(StatusRingTest, ADestroyedRingNoLongerListens) {
    HpStrCircularProgressBarUI& ring = BuildArcheryRing();
    run.driver.Frames(1);
    const std::size_t listeners = EventStream::ListenerCount(Enums::EventTypes::UnitStatsChanged);
    run.world.Destroy(archery->gameObject());
    run.driver.Frames(1);
    // Exactly the ring's one listener must be gone. If it were still registered, the event fired
    // next would reach a destroyed ring.
    EXPECT_EQ(EventStream::ListenerCount(Enums::EventTypes::UnitStatsChanged), listeners - 1);
    EventStream::FireEvent(Enums::EventTypes::UnitStatsChanged);
    (void)ring;
}

}  // namespace
}  // namespace orc::game
