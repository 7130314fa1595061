#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Singleton.h"
#include "game/core/DateTime.h"

namespace orc::game {

// One reminder to schedule.
struct Notification {
    Notification(DateTime fireDate, std::string title, std::string message)
        : title(std::move(title)), message(std::move(message)), fireDate(fireDate) {}

    std::string title;
    std::string message;
    DateTime fireDate;
};

// The reminders of the device's notification service: one for when the offline revenue storage is
// full, one for when the next daily reward is ready. The hub schedules both when the game is paused
// (it knows the times); every start and every return to the game cancels whatever is pending, so a
// reminder only ever fires while the player is away.
class NotificationsScheduler : public Singleton<NotificationsScheduler> {
public:
    static constexpr const char* CHANNEL_ID = "channel_id";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    // "High" on the service's scale, where 3 is the default.
    static constexpr int kChannelImportance = 4;
    static constexpr const char* kLargeIcon = "large_icon";
    static constexpr std::uint32_t kAccentColorRgba = 0x00FF00FF;

    static constexpr const char* kOfflineRevenueTitle = "Offline Revenue";
    static constexpr const char* kOfflineRevenueMessage = "Your boxes are full! Log in to collect rewards.";
    static constexpr const char* kDailyLoginTitle = "Daily Reward";
    static constexpr const char* kDailyLoginMessage = "Your daily reward is ready to collect!";

    void RegisterNotificationsChannel();
    void CancelAllNotifications();
    void ScheduleOfflineRevenueNotification(const DateTime& fireDate);
    void ScheduleDailyLoginNotification(const DateTime& fireDate);
    // A reminder whose time has already come is not scheduled: the player is still here to see
    // what it would announce.
    void ScheduleNotification(const Notification& notification);

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace orc::game
