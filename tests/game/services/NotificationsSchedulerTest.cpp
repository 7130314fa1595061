// The reminders: scheduled when the game is paused, at the times the hub works out, and cancelled
// when the game comes back or starts again.
#include "game/services/NotificationsScheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/platform/OfflineServices.h"
#include "game/core/DateTime.h"
#include "game/rewards/DailyLoginDataJSON.h"
#include "tests/game/core/GameSceneTestSupport.h"

namespace orc::game {
namespace {

using namespace std::chrono_literals;

// 2026-06-01 at `hour`:00 in a +02:00 time zone.
DateTime At(int hour) {
    // The 120 is the offset in minutes, so At(10) is 08:00 UTC.
    return *DateTime::FromParts({2026, 6, 1, hour, 0, 0, 0, DateTime::Kind::Local, 120});
}
// The same instant on the service's clock.
SystemTime Utc(int localHour) {
    // Takes off the two hours of the +02:00 zone: Utc(12) is 10:00 UTC, the same moment as At(12).
    return std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} + std::chrono::hours{localHour - 2};
}

// Puts a readable notification service and a fixed clock under the game scene. The scheduler's
// static state outlives a test, so it is reset both before and after.
class NotificationsSchedulerTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        NotificationsScheduler::ResetClassStateForTests();
        auto installed = std::make_unique<LocalNotifications>();
        service = installed.get();
        Platform::Install(std::move(installed));
        // The clock reads this fixture's `now`, so TearDown must remove it before the fixture is
        // gone.
        DateTime::SetClock([this] { return now; });
        WriteRunKeys();
        SkipShellPrompts();
        store->SetInt("Level1StartupDone", 1);
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        NotificationsScheduler::ResetClassStateForTests();
        DateTime::SetClock(nullptr);
    }
    void EnterGameScene() {
        world.scenes().LoadScene(Scenes::Game);
        driver.Frames(2);
    }

    DateTime now = At(10);
    LocalNotifications* service = nullptr;
};

TEST_F(NotificationsSchedulerTest, APauseSchedulesBothRemindersAndComingBackCancelsThem) {
    store->SetString("DailyLogin", DailyLoginDataJSON{At(8), 2, ""}.ToJson());
    EnterGameScene();
    ASSERT_EQ(service->Channels().size(), 1u);
    const NotificationChannel& channel = service->Channels().front();
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, 4);

    // The pause is what schedules: the offline reminder comes first, then the daily one.
    world.SetApplicationPaused(true);
    ASSERT_EQ(service->Scheduled().size(), 2u);
    const ScheduledNotification& offline = service->Scheduled()[0];
    EXPECT_EQ(offline.title, "Offline Revenue");
    EXPECT_EQ(offline.text, "Your boxes are full! Log in to collect rewards.");
    // Paused at 10:00 local time, plus 120 minutes, gives 12:00 local time, which is 10:00 UTC.
    EXPECT_EQ(offline.fireTime, Utc(12)) << "the quit time plus 120 minutes";
    const ScheduledNotification& daily = service->Scheduled()[1];
    EXPECT_EQ(daily.title, "Daily Reward");
    EXPECT_EQ(daily.text, "Your daily reward is ready to collect!");
    // Counted from the stored advance at 08:00 and not from the pause: 08:00 local time is 06:00
    // UTC, a day later the time in the log line below.
    EXPECT_EQ(daily.fireTime, Utc(8) + 24h) << "the last advance plus 24 hours";
    for (const auto& reminder : service->Scheduled()) {
        EXPECT_EQ(reminder.channelId, "channel_id");
        EXPECT_EQ(reminder.largeIcon, "large_icon");
    }
    EXPECT_TRUE(log->Contains("Reminder \"Daily Reward\" scheduled for 2026-06-02 06:00:00 UTC"));

    world.SetApplicationPaused(false);
    EXPECT_TRUE(service->Scheduled().empty());
    // Cancelled reminders leave the schedule but stay in the history, marked as cancelled.
    ASSERT_EQ(service->History().size(), 2u);
    EXPECT_TRUE(service->History().back().cancelled);
}

TEST_F(NotificationsSchedulerTest, TheStoredCapacityIsUsedAndAReminderAlreadyDueIsLeftOut) {
    store->SetInt("OfflineRevenueCapacity", 45);
    // The daily reward was ready since yesterday: nothing to remind of.
    store->SetString("DailyLogin", DailyLoginDataJSON{At(8).AddHours(-30), 2, "Day 3"}.ToJson());
    EnterGameScene();
    world.SetApplicationPaused(true);
    // The last advance lies 30 hours before 08:00, so the daily reward was due 24 hours later, at
    // 02:00, eight hours before the pause. That leaves the offline reminder, with the stored 45
    // minutes in place of 120.
    ASSERT_EQ(service->Scheduled().size(), 1u);
    EXPECT_EQ(service->Scheduled()[0].fireTime, Utc(10) + 45min);
}

TEST_F(NotificationsSchedulerTest, ANewStartCancelsWhatAnEarlierRunLeftScheduled) {
    // Put in before the scene loads, like a reminder from an earlier run. It is due at 20:00 and
    // the clock says 10:00, so it can only vanish by being cancelled.
    service->Schedule({"channel_id", "Daily Reward", "left over", Utc(20), "large_icon", 0});
    EnterGameScene();
    EXPECT_TRUE(service->Scheduled().empty());
}

}  // namespace
}  // namespace orc::game
