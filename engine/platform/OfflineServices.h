#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/PlatformServices.h"

namespace orc {

// What a desktop player without any hosted services gets. Advertisement slots are granted
// at once, as if watched, so no feature is locked behind a network that is not there.
class OfflineAdvertisementSdk : public AdvertisementSdk {
public:
    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
};

// Appends one JSON line per event to a file (or keeps nothing when no file is given).
class FileAnalytics : public AnalyticsService {
public:
    explicit FileAnalytics(std::filesystem::path file = {}) : file_(std::move(file)) {}
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    std::filesystem::path file_;
    std::mutex mutex_;
};

// Defaults, overridden by an optional JSON object file of key -> value (a designer's local
// "remote" values). A missing file is a successful fetch of nothing; a broken one a failure.
class LocalRemoteConfig : public RemoteConfigService {
public:
    explicit LocalRemoteConfig(std::filesystem::path file = {}) : file_(std::move(file)) {}
    void SetDefaults(const std::vector<std::pair<std::string, RemoteValue>>& defaults) override;
    void Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchTaskOutcome)> onDone) override;
    void Activate() override;
    std::string GetString(const std::string& key) const override;
    std::int64_t GetInt64(const std::string& key) const override;
    FetchStatus LastFetchStatus() const override { return status_; }
    FetchFailureReason LastFailureReason() const override { return reason_; }
    SystemTime ThrottledEndTime() const override { return {}; }
    SystemTime LastFetchTime() const override { return lastFetch_; }

private:
    const RemoteValue* Find(const std::string& key) const;
    std::filesystem::path file_;
    std::vector<std::pair<std::string, RemoteValue>> defaults_, fetched_, active_;
    FetchStatus status_ = FetchStatus::Pending;
    FetchFailureReason reason_ = FetchFailureReason::None;
    SystemTime lastFetch_{};
};

class LocalHostedServices : public HostedServices {
public:
    explicit LocalHostedServices(std::string status = "Available") : status_(std::move(status)) {}
    void CheckAndFixDependencies(std::function<void(const std::string& status)> onAnswer) override;
    void StartDefaultApp() override { started_ = true; }
    bool Started() const { return started_; }

private:
    std::string status_;
    bool started_ = false;
};

// Desktop has no reminder service: reminders are kept (and logged) so tests and the
// developer panel can see what would have been scheduled.
class LocalNotifications : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const ScheduledNotification& notification) override;
    void CancelAll() override;
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }

private:
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
};

// Opens http(s) links with the desktop's opener, passing the link as one argument (no shell).
class DesktopLinkOpener : public LinkOpener {
public:
    bool Open(const std::string& url) override;
    static bool IsSafeLink(const std::string& url);
};

}  // namespace orc
