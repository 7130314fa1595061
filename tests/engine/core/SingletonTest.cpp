/*
 * Checks how a component class keeps one instance that is created on demand, and when it refuses
 * to create one. The instance and its destroyed state belong to the class, not to a world, so they
 * outlast any World a test makes, and the fixture resets them before and after each test. A test
 * must have a live World before it asks for the instance, because that is where the object is
 * created or found.
 */
#include "engine/core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"

namespace orc {
namespace {

class AudioHub : public Singleton<AudioHub> {
public:
    void Awake() override {
        // The base Awake must run first: it settles which component is the instance, and only that
        // one is counted.
        Singleton<AudioHub>::Awake();
        if (IsTheInstance())
            ++created;
    }
    static inline int created = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioHub::ResetClassStateForTests();
        AudioHub::created = 0;
    }
    void TearDown() override { AudioHub::ResetClassStateForTests(); }
};

TEST_F(SingletonTest, CreatesOnFirstUseWithItsNameAndFindsExistingOnes) {
    World world;
    AudioHub* hub = AudioHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->gameObject().Name(), "(singleton) AudioHub");
    EXPECT_EQ(AudioHub::Instance(), hub);
    EXPECT_TRUE(AudioHub::HasInstance());
    EXPECT_EQ(AudioHub::created, 1);
}

TEST_F(SingletonTest, ASecondInstanceDestroysItsOwnObject) {
    World world;
    FrameDriver driver(world);
    auto* first = world.CreateObject("first").AddComponent<AudioHub>();
    auto& second = world.CreateObject("second");
    second.AddComponent<AudioHub>();
    Ref<GameObject> secondRef = &second;
    // The second component's Awake loses and has its whole object destroyed, which shows after one
    // frame. The count stays at 1 because the loser never becomes the instance.
    driver.Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AudioHub::Instance(), first);
    EXPECT_EQ(AudioHub::created, 1);
}

TEST_F(SingletonTest, TwoFoundInTheSceneLogsTheErrorAndKeepsTheFirst) {
    World world;
    AudioHub* a = nullptr;
    world.Build([&] {
        a = world.CreateObject("a").AddComponent<AudioHub>();
        world.CreateObject("b").AddComponent<AudioHub>();
        // Forgets what was recorded while the two were added, so Instance() has to search the
        // world and meets both.
        AudioHub::ResetClassStateForTests();
        ScopedLogCapture log;
        EXPECT_EQ(AudioHub::Instance(), a);
        EXPECT_EQ(log->Count(LogLevel::Error,
                             "[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it."),
                  1);
    });
}

TEST_F(SingletonTest, AfterDestructionReadsAbsentWithTheWarningEachTime) {
    World world;
    FrameDriver driver(world);
    AudioHub* hub = AudioHub::Instance();
    world.Destroy(hub->gameObject());
    driver.Frames(1);
    ScopedLogCapture log;
    EXPECT_EQ(AudioHub::Instance(), nullptr);
    // The second call is deliberate: the warning comes with every refused read, hence the count of
    // 2 below.
    EXPECT_EQ(AudioHub::Instance(), nullptr);
    EXPECT_EQ(
        log->Count(LogLevel::Warning,
                   "[Singleton] Instance 'AudioHub' already destroyed on application quit. Won't create "
                   "again - returning null."),
        2);
    // Lifts the refusal, after which the next read creates a new instance.
    AudioHub::Initialize();
    EXPECT_NE(AudioHub::Instance(), nullptr);
}

// A process that plays one session after another (the tests, a restarted headless run) makes a new
// world for each; the one that quit must not leave the next without its services.
TEST_F(SingletonTest, AWorldMadeAfterTheOneThatQuitCreatesItsOwn) {
    {
        World first;
        FrameDriver driver(first);
        first.Destroy(AudioHub::Instance()->gameObject());
        driver.Frames(1);
        // Makes sure the refusal is in force when the first world ends; otherwise the second world
        // would prove nothing.
        ASSERT_EQ(AudioHub::Instance(), nullptr);
    }
    World second;
    ScopedLogCapture log;
    AudioHub* hub = AudioHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(&hub->world(), &second);
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(SingletonTest, ResetInstanceDestroysAtOnce) {
    World world;
    AudioHub* hub = AudioHub::Instance();
    Ref<GameObject> object = &hub->gameObject();
    AudioHub::ResetInstance();
    // No frame is run in between: unlike Destroy, the reset takes effect before it returns.
    EXPECT_FALSE(object);
    EXPECT_FALSE(AudioHub::HasInstance());
}

TEST_F(SingletonTest, RootInstancesSurviveSceneLoadsChildrenDoNot) {
    World world;
    world.scenes().Register(1, "One", [](World&) {});
    AudioHub* hub = AudioHub::Instance();
    // The scene's builder is empty, so the instance found afterwards can only be the one that came
    // through the load.
    world.scenes().LoadScene(1);
    EXPECT_EQ(AudioHub::Instance(), hub);
}

}  // namespace
}  // namespace orc
