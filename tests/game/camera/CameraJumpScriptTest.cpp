/*
 * Checks where the camera lands when it jumps to the town or to the fight, and which clicks are
 * recorded on the way. StartGameScene loads three levels with a camera rig and optional town view,
 * gathering point and intro, then drives one frame, in which opening the level already makes a
 * town jump. The tests move the camera or add units, call a jump and compare positions. A derived
 * fixture adds finger input, to see how jumps and the intro flight get along with dragging.
 */
#include "game/camera/CameraJumpScript.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrameDriver.h"
#include "game/battle/FighterTags.h"
#include "tests/game/camera/CameraRig.h"
#include "tests/game/core/GameSceneTestSupport.h"

namespace orc::game {
namespace {

using testing::BuildCameraRig;
using testing::CameraRig;
using testing::ExpectVecNear;
using testing::FakeIntroPath;
using testing::GameSceneTest;

// Each level's town is 10 units along x from the one before, so a jump to the wrong level shows
// up. Level 2 has its town at (120, 3, 200).
Vec3 TownOfLevel(int index) {
    return {100.0f + 10.0f * static_cast<float>(index), 3.0f, 200.0f};
}
Vec3 SpawnOfLevel(int index) {
    return {150.0f + 10.0f * static_cast<float>(index), 0.0f, 260.0f};
}

// What each level of the test scene carries.
struct LevelPoints {
    // Both points are present by default, so a test names just the one it leaves out or the intro
    // it adds.
    bool town = true;
    bool spawn = true;
    bool intro = false;
};

// The game scene with the camera set up and, on every level, a town view and a gathering point.
class CameraJumpTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        CameraController::ResetClassStateForTests();
    }

    void StartGameScene(int currentLevel = 0, LevelPoints points = {}) {
        // Written before the scene loads, so that the scene opens on this level.
        WriteRunKeys(currentLevel);
        // The callback is called with each level and its index, before the first frame below, so
        // the level has its points by the time it starts.
        LoadGameScene(3, [this, points, currentLevel](GameObject& level, int index) {
            World& w = level.world();
            if (index == 0)
                rig = BuildCameraRig(w, level.transform().Parent()->Parent(), {-500, 60, -500});
            // The level's controller is already in place; it is handed the points chosen for this
            // test. A point that is switched off is never created or set.
            auto* controller = level.GetComponent<LevelController>();
            if (points.town) {
                GameObject& town = w.CreateObject("Town view", &level.transform());
                town.transform().SetPosition(TownOfLevel(index));
                controller->SetCameraJumpTownPosition(&town);
            }
            if (points.spawn) {
                GameObject& spawn = w.CreateObject("Main spawn point", &level.transform());
                spawn.transform().SetPosition(SpawnOfLevel(index));
                controller->SetMainSpawnPoint(&spawn);
            }
            if (points.intro && index == currentLevel)
                intro = level.AddComponent<FakeIntroPath>();
        });
        // This frame starts the scene and, if the current level has a town view, makes the opening
        // jump. Positions and click counts read afterwards include it.
        driver.Frames(1);
    }

    GameObject& PlayerUnitAt(Vec3 position, bool active = true) {
        // Carries just the tag, a position and its active state, with no fighter component, so the
        // jump has to find units by tag.
        GameObject& unit = world.CreateObject("Unit");
        unit.SetTag(FighterTags::kPlayerUnit);
        unit.transform().SetPosition(position);
        unit.SetActive(active);
        return unit;
    }

    // Counts recorded button_clicked events whose click_action equals the given action. The value
    // is read as a string only once the key matches, and a value of another type would throw.
    int CountClicks(std::string_view action) const {
        int count = 0;
        for (const auto& event : events) {
            if (event.name != "button_clicked")
                continue;
            for (const auto& [key, value] : event.parameters) {
                if (key == "click_action" && std::get<std::string>(value) == action)
                    ++count;
            }
        }
        return count;
    }

    CameraRig rig;
    FakeIntroPath* intro = nullptr;
};

TEST_F(CameraJumpTest, OpeningALevelPutsTheCameraAboveItsTownAtHeightForty) {
    StartGameScene(/*currentLevel=*/2);
    // The town's own height of 3 plays no part: the camera ends at (120, 40, 200).
    ExpectVecNear(rig.CameraPosition(), {TownOfLevel(2).x, 40.0f, TownOfLevel(2).z}, 1e-4f);
    // Opening the level goes through the same jump and counts as a click, so the explicit call
    // below brings the total to 2.
    EXPECT_EQ(CountClicks("jump_to_base"), 1);

    rig.CameraTransform().SetPosition({0, 70, 0});
    rig.jump->JumpToBase();
    ExpectVecNear(rig.CameraPosition(), {TownOfLevel(2).x, 40.0f, TownOfLevel(2).z}, 1e-4f);
    EXPECT_EQ(CountClicks("jump_to_base"), 2);
}

TEST_F(CameraJumpTest, WithNoArmyTheFrontIsTheGatheringPointSeenFromFortyBackAndLeft) {
    StartGameScene();
    rig.jump->JumpToFight();
    // With the gathering point at (150, 0, 260) this is (110, 40, 220).
    ExpectVecNear(rig.CameraPosition(), {SpawnOfLevel(0).x - 40.0f, 40.0f, SpawnOfLevel(0).z - 40.0f}, 1e-4f);
    EXPECT_EQ(CountClicks("jump_to_fight"), 1);
}

TEST_F(CameraJumpTest, TheFrontIsTheActivePlayerUnitFarthestFromTheTownAndTiesKeepTheFirst) {
    StartGameScene();
    const Vec3 town = TownOfLevel(0);
    PlayerUnitAt(town + Vec3{30, 0, 0});
    PlayerUnitAt(town + Vec3{0, 0, 80});   // the farthest, first of two
    PlayerUnitAt(town + Vec3{0, 0, -80});  // as far, found later
    // Farther away than the others but inactive, so it must be ignored. The mob below is farther
    // still but has no player tag.
    PlayerUnitAt(town + Vec3{500, 0, 500}, /*active=*/false);
    world.CreateObject("Mob far away").transform().SetPosition(town + Vec3{900, 0, 0});

    rig.jump->JumpToFight();
    // The first of the two tied units stands at z = 280, which puts the camera at (60, 40, 240).
    // Choosing the later one would give z = 80.
    ExpectVecNear(rig.CameraPosition(), {town.x - 40.0f, 40.0f, town.z + 80.0f - 40.0f}, 1e-4f);
}

TEST_F(CameraJumpTest, WithoutATownViewNeitherJumpMovesTheCamera) {
    StartGameScene(0, {.town = false});
    EXPECT_EQ(CountClicks("jump_to_base"), 0);
    const Vec3 start = rig.CameraPosition();
    rig.jump->JumpToBase();
    rig.jump->JumpToFight();
    EXPECT_EQ(rig.CameraPosition(), start);
    // Neither the opening nor the two calls leave an event behind, so a jump that cannot be made
    // is not counted as a click.
    EXPECT_TRUE(events.empty());
}

TEST_F(CameraJumpTest, WithoutAGatheringPointOnlyTheTownJumpWorks) {
    StartGameScene(0, {.spawn = false});
    rig.CameraTransform().SetPosition({1, 70, 2});
    // A unit is there to jump to, yet the fight jump still needs the gathering point.
    PlayerUnitAt({10, 0, 10});
    rig.jump->JumpToFight();
    EXPECT_EQ(rig.CameraPosition(), Vec3(1, 70, 2));
    EXPECT_EQ(CountClicks("jump_to_fight"), 0);
    rig.jump->JumpToBase();
    ExpectVecNear(rig.CameraPosition(), {TownOfLevel(0).x, 40.0f, TownOfLevel(0).z}, 1e-4f);
}

TEST_F(CameraJumpTest, WithoutAHubNeitherJumpDoesAnything) {
    // No game scene is loaded here: the rig stands alone in the world, so there is no level to ask
    // for a town or a gathering point.
    rig = BuildCameraRig(world);
    driver.Frames(1);
    PlayerUnitAt({10, 0, 10});
    const Vec3 start = rig.CameraPosition();
    rig.jump->JumpToBase();
    rig.jump->JumpToFight();
    EXPECT_EQ(rig.CameraPosition(), start);
    EXPECT_TRUE(events.empty());
    // Asking for the hub must not have created one as a side effect.
    EXPECT_FALSE(GlobalControl::HasInstance());
}

// The fixture's clock has no input of its own; these tests need fingers.
class CameraJumpWithFingersTest : public CameraJumpTest {
protected:
    // A diagonal drag of 300 pixels on each axis.
    void Drag() { fingers.Drag({540, 960}, {540 + 300, 960 - 300}, 10); }

    ScopedScreen screen{1080, 1920};
    ScopedInput input;
    // Drives the same world as the fixture's own driver, but with input.
    InputFrameDriver fingers{world, *input};
};

TEST_F(CameraJumpWithFingersTest, AJumpLandsWhereItWasSentEvenWhileTheCameraGlides) {
    StartGameScene();
    Drag();
    // Makes sure the camera is still gliding after the finger lifts; without that the test would
    // prove nothing about the jump.
    ASSERT_GT(rig.control->AverageSpeed().Length(), 0.0f);
    rig.jump->JumpToBase();
    // Thirty frames give leftover glide time to carry the camera off its target, so the jump must
    // have ended it.
    fingers.Frames(30);
    ExpectVecNear(rig.CameraPosition(), {TownOfLevel(0).x, 40.0f, TownOfLevel(0).z}, 1e-4f);
}

TEST_F(CameraJumpWithFingersTest, TheCameraLeavesTheIntroFlightAloneWhileItPlays) {
    StartGameScene(0, {.intro = true});
    ASSERT_NE(intro, nullptr);
    const Vec3 start = rig.CameraPosition();
    Drag();
    fingers.Frames(10);
    EXPECT_EQ(rig.CameraPosition(), start);
    // The speed has to be zero as well: a drag stored during the flight could otherwise set the
    // camera gliding once the flight ends.
    EXPECT_EQ(rig.control->AverageSpeed(), Vec3::Zero());

    // The same drag now moves the camera, which shows that the flight was what held it still
    // before.
    intro->playing = false;
    Drag();
    EXPECT_NE(rig.CameraPosition(), start);
}

}  // namespace
}  // namespace orc::game
