#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/PlatformServices.h"

namespace orc {

// What a desktop player without any hosted services gets. (Advertisements: see ScriptedAds.h for
// the headless network and AdBreaks.h for the window's.)

// Appends one JSON line per event to a file (or keeps nothing when no file is given). A file that
// reached `maxBytes` is moved to "<file>.1" (replacing the one before) and a fresh one begun, so
// the events of a long-running game never fill the disk.
class FileAnalytics : public AnalyticsService {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 4u * 1024u * 1024u;

    explicit FileAnalytics(std::filesystem::path file = {}, std::uintmax_t maxBytes = kDefaultMaxBytes)
        : file_(std::move(file)), maxBytes_(maxBytes) {}
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    static std::filesystem::path RotatedFile(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    std::mutex mutex_;
    bool warned_ = false;
};

// Defaults, overridden by an optional JSON object file of key -> value (a designer's local
// "remote" values). Without the file there is nothing to fetch: the fetch ends as cancelled, with
// the status "failure" for no reason worth a message, and the defaults hold. A file that is no JSON
// object, names a key that was never given a default, or holds a value of another kind than the
// key's default is rejected whole with one warning naming the file and the key; the defaults hold.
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
    // Empty when the file's values fit the defaults; else what is wrong, naming the key.
    std::string ReadFile(std::vector<std::pair<std::string, RemoteValue>>& into) const;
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

// Desktop has no reminder service that fires once the game is closed: reminders are kept (and
// logged) so tests and the developer panel can see what would have been scheduled. The last few
// stay listed after they were cancelled.
class LocalNotifications : public NotificationService {
public:
    static constexpr std::size_t kHistoryLength = 8;
    struct Record {
        ScheduledNotification notification;
        bool cancelled = false;
    };

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const ScheduledNotification& notification) override;
    void CancelAll() override;
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
    // The last reminders scheduled, oldest first, pending or cancelled.
    const std::vector<Record>& History() const { return history_; }

    // "2024-03-05 07:08:09 UTC".
    static std::string UtcText(SystemTime time);

private:
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<Record> history_;
};

// Opens http(s) links with the desktop's opener, passing the link as one argument (no shell).
class DesktopLinkOpener : public LinkOpener {
public:
    bool Open(const std::string& url) override;
    static bool IsSafeLink(const std::string& url);
};

}  // namespace orc
