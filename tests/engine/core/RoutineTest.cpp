/*
 * Runs coroutines on a component and steps frames by hand to check in which frame each kind of
 * wait ends. The Host routines write to a log, adding the frame or fixed-step number where timing
 * matters, and the tests compare that log after a known number of frames. StartCoroutine hands a
 * routine to the world, and the driver's frames carry it past its waits. Other tests cut routines
 * short by deactivation, destruction, an explicit stop or an exception, then check what still
 * runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"

namespace orc {
namespace {

class Host : public Component {
public:
    std::vector<std::string> log;
    Routine Timed(float seconds) {
        log.push_back("begin");
        co_await WaitForSeconds(seconds);
        log.push_back("game:" + std::to_string(Time::FrameCount()));
    }
    Routine Real(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("real:" + std::to_string(Time::FrameCount()));
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForNextFrame();
            log.push_back("frame:" + std::to_string(Time::FrameCount()));
        }
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await WaitForNextFrame();
        log.push_back("child-end");
    }
    // The parent goes on in the same frame in which its child ends, with no extra frame between
    // the two log entries.
    Routine Parent() {
        co_await Child();
        log.push_back("parent-after-child");
    }
    // The coroutine keeps just the pointer, so the caller's flag must outlive the wait.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Routine Forever() {
        while (true) {
            co_await WaitForNextFrame();
            ++ticks;
        }
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate();
        log.push_back("fixed:" + std::to_string(world().time().fixedStepCount));
    }
    int ticks = 0;
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    // Each frame advances real time by 0.1 s, so a 0.3 s wait takes three frames. The world is
    // declared first because the driver and host are built from it.
    FrameDriver driver{world, 0.1};
    Host* host = world.CreateObject("host").AddComponent<Host>();
};

TEST_F(RoutineTest, GameClockWaitEndsInTheFrameThatReachesIt) {
    host->StartCoroutine(host->Timed(0.3f));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    driver.Frames(2);
    EXPECT_EQ(host->log.size(), 1u);
    driver.Frames(1);
    EXPECT_EQ(host->log.back(), "game:3");
}

TEST_F(RoutineTest, ZeroOrNegativeWaitsEndAtTheNextFrame) {
    host->StartCoroutine(host->Timed(0));
    host->StartCoroutine(host->Timed(-5));
    EXPECT_EQ(host->log.size(), 2u);
    driver.Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "begin", "game:1", "game:1"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    world.time().timeScale = 0;
    host->StartCoroutine(host->Timed(0.2f));
    host->StartCoroutine(host->Real(0.2f));
    const auto fixedBefore = world.time().fixedStepCount;
    // Ten frames add up to 1.0 s of real time. The real wait of 0.2 s ends in frame 2, while the
    // game wait makes no progress.
    driver.Frames(10);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "real:2"}));
    EXPECT_DOUBLE_EQ(world.time().time, 0.0);
    EXPECT_EQ(world.time().fixedStepCount, fixedBefore);
    EXPECT_NEAR(world.time().realtimeSinceStartup, 1.0, 1e-9);
    // The frame count went on during the freeze, so the whole 0.2 s game wait is still due and
    // ends two frames later, in frame 12.
    world.time().timeScale = 1;
    driver.Frames(2);
    EXPECT_EQ(host->log.back(), "game:12");
}

TEST_F(RoutineTest, FramesNestingConditionsAndFixedSteps) {
    bool flag = false;
    host->StartCoroutine(host->Frames());
    host->StartCoroutine(host->Parent());
    host->StartCoroutine(host->Until(&flag));
    host->StartCoroutine(host->Fixed());
    driver.Frames(2);
    flag = true;
    driver.Frames(2);
    // Frame 1 runs the fixed step before the per-frame waits, then resumes routines in the order
    // they were started. The flag is set after frame 2, so the condition is first seen true in
    // frame 3, behind the earlier-started Frames routine.
    EXPECT_EQ(host->log, (std::vector<std::string>{"child-begin", "fixed:1", "frame:1", "child-end",
                                                   "parent-after-child", "frame:2", "frame:3", "until"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectAndNeverResumeOnADeadOne) {
    host->StartCoroutine(host->Forever());
    driver.Frames(2);
    EXPECT_EQ(host->ticks, 2);
    host->gameObject().SetActive(false);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
    host->gameObject().SetActive(true);
    driver.Frames(2);
    EXPECT_EQ(host->ticks, 2);  // deactivation ended it for good

    host->StartCoroutine(host->Forever());
    world.Destroy(host->gameObject());
    driver.Frames(3);  // would crash under the sanitizers if a dead frame were resumed
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopOneStopAllAndRefusalOnInactiveObjects) {
    const auto a = host->StartCoroutine(host->Forever());
    const auto b = host->StartCoroutine(host->Forever());
    host->StopCoroutine(a);
    EXPECT_FALSE(world.routines().IsRunning(a));
    EXPECT_TRUE(world.routines().IsRunning(b));
    host->StopAllCoroutines();
    EXPECT_EQ(world.routines().RunningCount(), 0u);

    ScopedLogCapture log;
    host->gameObject().SetActive(false);
    EXPECT_TRUE(host->StartCoroutine(host->Forever()).IsNull());
    EXPECT_EQ(log->Count(LogLevel::Warning, "inactive"), 1);
}

// Tells apart the two halves of stopping from within: code after the deactivation still runs up to
// the next co_await, but nothing past that wait does.
class SelfStopper : public Component {
public:
    Routine Run() {
        co_await WaitForNextFrame();
        gameObject().SetActive(false);  // ends this very routine while it runs
        ran = true;
        co_await WaitForNextFrame();
        resumedAfterStop = true;
    }
    bool ran = false;
    bool resumedAfterStop = false;
};

TEST_F(RoutineTest, ARoutineThatDeactivatesItsObjectStopsAtItsNextWait) {
    auto* s = world.CreateObject("s").AddComponent<SelfStopper>();
    s->StartCoroutine(s->Run());
    driver.Frames(3);
    EXPECT_TRUE(s->ran);
    EXPECT_FALSE(s->resumedAfterStop);
}

class Thrower : public Component {
public:
    Routine Run() {
        // Waiting first makes the exception come out of a resume inside a driver frame, not out of
        // StartCoroutine.
        co_await WaitForNextFrame();
        throw std::runtime_error("boom");
    }
};

TEST_F(RoutineTest, AnErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    ScopedLogCapture log;
    auto* t = world.CreateObject("t").AddComponent<Thrower>();
    t->StartCoroutine(t->Run());
    host->StartCoroutine(host->Forever());
    driver.Frames(2);
    EXPECT_EQ(log->Count(LogLevel::Error, "boom"), 1);
    // The throw happens in frame 1, and the host's routine still ticks in both frames.
    EXPECT_EQ(host->ticks, 2);
}

}  // namespace
}  // namespace orc
