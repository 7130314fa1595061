/*
 * Checks a level controller in small worlds of its own, without level data: starting a level wakes
 * its object, and the controller answers for the intro path on the same object and passes a skip
 * on to it. One test puts a scripted path there, so that the answers and the jump can be checked
 * alone. The last test uses the real flight along a camera path and follows it by the start and
 * stop events on the EventStream.
 */
#include "game/battle/LevelController.h"

#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/path/CameraPathAnimator.h"
#include "game/battle/LevelIntroFlight.h"
#include "game/core/EventStream.h"

namespace orc::game {
namespace {

// The test sets the flag by hand, and a jump is only counted: it does not end the playing.
class ScriptedIntro : public LevelIntroPath {
public:
    bool IsPlaying() const override { return playing; }
    void JumpToLastSegment() override { ++jumps; }
    bool playing = false;
    int jumps = 0;
};

TEST(LevelControllerTest, StartLevelActivatesTheLevel) {
    World world;
    GameObject& level = world.CreateObject("Level 2");
    level.SetActive(false);
    auto* controller = level.AddComponent<LevelController>();
    controller->SetLevelID(2);
    controller->StartLevel();
    EXPECT_TRUE(level.ActiveInHierarchy());
    EXPECT_EQ(controller->LevelID(), 2);
}

TEST(LevelControllerTest, IntroIsPlayingOnlyWithAPathThatPlays) {
    World world;
    auto* plain = world.CreateObject("Level without intro").AddComponent<LevelController>();
    EXPECT_FALSE(plain->IsPlayingIntro());
    plain->SkipIntro();  // nothing to skip

    GameObject& level = world.CreateObject("Level with intro");
    auto* controller = level.AddComponent<LevelController>();
    // The path joins the object after the controller, so the controller has to find it later than
    // at its own creation.
    auto* intro = level.AddComponent<ScriptedIntro>();
    EXPECT_FALSE(controller->IsPlayingIntro());
    intro->playing = true;
    EXPECT_TRUE(controller->IsPlayingIntro());
    controller->SkipIntro();
    EXPECT_EQ(intro->jumps, 1);
}

TEST(LevelControllerTest, TheIntroFlightAnnouncesItsStartAndItsEndAlsoWhenSkipped) {
    World world;
    FrameDriver frames(world);
    int started = 0, stopped = 0;
    // The listeners hold the counters by reference; declared after them, the connections are
    // destroyed first.
    ScopedConnection onStart =
        EventStream::AddListener(Enums::EventTypes::CinematicsStarted, [&] { ++started; });
    ScopedConnection onStop =
        EventStream::AddListener(Enums::EventTypes::CinematicsStopped, [&] { ++stopped; });
    GameObject& level = world.CreateObject("Level 1");
    world.Build([&] {
        level.AddComponent<CameraPathAnimator>()->SetWaypoints(
            {{{0, 40, 0}}, {{50, 40, 0}}, {{100, 40, 0}}, {{150, 40, 0}}});
        level.AddComponent<LevelIntroFlight>();
        level.AddComponent<LevelController>();
    });
    auto* controller = level.GetComponent<LevelController>();
    auto* intro = level.GetComponent<LevelIntroFlight>();
    // Four waypoints make three stretches of equal length, so each takes about 8 / 3 = 2.7 s. One
    // second in, the flight is still on its first stretch, and the 3 s after the skip are enough
    // for the last.
    intro->Play(8.0f);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(controller->IsPlayingIntro());
    frames.Seconds(1.0);
    EXPECT_EQ(stopped, 0);
    controller->SkipIntro();
    // The jump goes to the last segment: the flight ends within that segment's share of the time.
    frames.Seconds(3.0);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(controller->IsPlayingIntro());
}

}  // namespace
}  // namespace orc::game
