/*
 * Hands the game's reminders to the platform's notification service and clears them again. The two
 * named schedule methods only supply texts and meet in ScheduleNotification, which drops times
 * already reached and converts the rest to the service's clock. Start registers the channel that
 * each scheduled reminder names.
 */
#include "game/services/NotificationsScheduler.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/platform/PlatformServices.h"

namespace orc::game {

namespace {

// The instant a date stands for, on the clock the notification service keeps.
SystemTime ToSystemTime(const DateTime& date) {
    // Static, so the epoch is built once, on the first call.
    static const DateTime unixEpoch = *DateTime::FromParts({1970, 1, 1, 0, 0, 0, 0, DateTime::Kind::Utc, 0});
    const TimeSpan sinceEpoch = date - unixEpoch;
    // Ticks are read as fractions of a second, so 2 * TicksPerSecond becomes two seconds after the
    // epoch. The cast drops whatever is finer than the system clock can hold.
    return SystemTime(std::chrono::duration_cast<SystemTime::duration>(
        std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>(sinceEpoch.Ticks)));
}

}  // namespace

void NotificationsScheduler::Start() {
    CancelAllNotifications();
    RegisterNotificationsChannel();
}

void NotificationsScheduler::OnApplicationPause(bool paused) {
    // Nothing is cancelled on the way out, since that could remove the reminders scheduled for
    // this very pause.
    if (!paused)
        CancelAllNotifications();
}

void NotificationsScheduler::RegisterNotificationsChannel() {
    Platform::Notifications().RegisterChannel(
        {CHANNEL_ID, kChannelName, kChannelDescription, kChannelImportance});
}

void NotificationsScheduler::CancelAllNotifications() {
    Platform::Notifications().CancelAll();
}

void NotificationsScheduler::ScheduleOfflineRevenueNotification(const DateTime& fireDate) {
    ScheduleNotification({fireDate, kOfflineRevenueTitle, kOfflineRevenueMessage});
}

void NotificationsScheduler::ScheduleDailyLoginNotification(const DateTime& fireDate) {
    ScheduleNotification({fireDate, kDailyLoginTitle, kDailyLoginMessage});
}

void NotificationsScheduler::ScheduleNotification(const Notification& notification) {
    // A time equal to now is dropped too. Both sides are on the game's clock: with that clock two
    // hours ahead, a reminder for 15:00 passes at a game time of 14:00 and is handed over as
    // 13:00.
    if (notification.fireDate <= DateTime::Now()) {
        Log::Info("Reminder \"" + notification.title + "\" not scheduled: its time " +
                  notification.fireDate.ToIsoString() + " has already come");
        return;
    }
    ScheduledNotification scheduled;
    scheduled.channelId = CHANNEL_ID;
    scheduled.title = notification.title;
    scheduled.text = notification.message;
    // The service keeps the machine's clock: a clock the developer panel moved forward is moved back.
    scheduled.fireTime = ToSystemTime(notification.fireDate.AddTicks(-DateTime::ClockShift().Ticks));
    scheduled.largeIcon = kLargeIcon;
    scheduled.colorRgba = kAccentColorRgba;
    Platform::Notifications().Schedule(scheduled);
}

}  // namespace orc::game
