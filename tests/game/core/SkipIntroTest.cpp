#include "game/core/SkipIntro.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "game/core/EventStream.h"
#include "tests/game/core/GameSceneTestSupport.h"

namespace orc::game {
namespace {

using testing::FakeIntroPath;
using testing::GameSceneTest;

class SkipIntroTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteRunKeys();
        LoadGameScene(3, [this](GameObject& level, int index) {
            if (index == 0)
                intro = level.AddComponent<FakeIntroPath>();
        });
        driver.Frames(1);
        skip = world.FindFirst<SkipIntro>(true);
        ASSERT_NE(skip, nullptr);
    }
    FakeIntroPath* intro = nullptr;
    SkipIntro* skip = nullptr;
};

TEST_F(SkipIntroTest, ShownOnlyWhileTheIntroPlays) {
    EXPECT_FALSE(skip->gameObject().ActiveSelf());
    EventStream::FireEvent(Enums::EventTypes::CinematicsStarted);
    EXPECT_TRUE(skip->gameObject().ActiveSelf());
    EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
    EXPECT_FALSE(skip->gameObject().ActiveSelf());
}

TEST_F(SkipIntroTest, ItsHintShowsOnlyWhileTheIntroPlays) {
    GameObject& hint = world.CreateObject("Hint");
    skip->SetHint(&hint);
    EXPECT_FALSE(hint.ActiveSelf());
    EventStream::FireEvent(Enums::EventTypes::CinematicsStarted);
    EXPECT_TRUE(hint.ActiveSelf());
    EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
    EXPECT_FALSE(hint.ActiveSelf());
}

TEST_F(SkipIntroTest, APressOfTheFirstFingerOrTheLeftButtonCountsAsATap) {
    InputState input;
    Input::Install(&input);
    EventStream::FireEvent(Enums::EventTypes::CinematicsStarted);
    driver.Seconds(1.0);
    auto press = [&](bool finger) {
        input.BeginFrame(world.time().unscaledTime);
        if (finger)
            input.TouchDown(0, {100, 100});
        else
            input.PressMouse(0, {100, 100});
        driver.Frames(1);
        input.BeginFrame(world.time().unscaledTime);
        if (finger)
            input.TouchUp(0, {100, 100});
        else
            input.ReleaseMouse(0, {100, 100});
        driver.Frames(1);
    };
    press(false);
    driver.Seconds(0.2);
    press(true);
    EXPECT_EQ(intro->jumps, 1) << "a click and a tap less than 0.75 s apart";
    Input::Install(nullptr);
}

TEST_F(SkipIntroTest, TwoTapsLessThanThreeQuartersOfASecondApartSkip) {
    driver.Seconds(2.0);
    skip->Tap();
    driver.Seconds(0.5);
    skip->Tap();
    EXPECT_EQ(intro->jumps, 1);

    driver.Seconds(1.0);
    skip->Tap();
    driver.Seconds(1.0);
    skip->Tap();
    EXPECT_EQ(intro->jumps, 1);
    driver.Seconds(0.7);
    skip->Tap();
    EXPECT_EQ(intro->jumps, 2);
}

TEST_F(SkipIntroTest, ItsSubscriptionsEndWithIt) {
    const std::size_t started = EventStream::ListenerCount(Enums::EventTypes::CinematicsStarted);
    const std::size_t stopped = EventStream::ListenerCount(Enums::EventTypes::CinematicsStopped);
    world.Destroy(skip->gameObject());
    driver.Frames(1);
    EXPECT_EQ(EventStream::ListenerCount(Enums::EventTypes::CinematicsStarted), started - 1);
    EXPECT_EQ(EventStream::ListenerCount(Enums::EventTypes::CinematicsStopped), stopped - 1);
    EventStream::FireEvent(Enums::EventTypes::CinematicsStarted);
    EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
}

}  // namespace
}  // namespace orc::game
