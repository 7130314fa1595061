#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace orc {

// The hosted and device services the game talks to, behind our own small interfaces.
// Callbacks marked "any thread" may arrive outside the frame loop: the receiver must hand
// them to the frame loop (MainThreadQueue) before touching game state.

using SystemTime = std::chrono::system_clock::time_point;

// --- Advertisements ----------------------------------------------------------------------

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // any thread
    std::function<void()> onClosed, onEarnedReward, onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // any thread
    std::function<void()> onClosed;
};

class AdvertisementSdk {
public:
    virtual ~AdvertisementSdk() = default;
    // onComplete: any thread
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
};

// --- Analytics ---------------------------------------------------------------------------

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// --- Remote configuration ----------------------------------------------------------------

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error, Other };
enum class FetchTaskOutcome { Completed, Faulted, Canceled };

using RemoteValue = std::variant<std::int64_t, double, std::string, bool>;

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual void SetDefaults(const std::vector<std::pair<std::string, RemoteValue>>& defaults) = 0;
    // onDone: any thread
    virtual void Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchTaskOutcome)> onDone) = 0;
    virtual void Activate() = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual std::int64_t GetInt64(const std::string& key) const = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    virtual FetchFailureReason LastFailureReason() const = 0;
    virtual SystemTime ThrottledEndTime() const = 0;
    virtual SystemTime LastFetchTime() const = 0;
};

// --- Crash reporting and the hosted services' dependency check ---------------------------

class HostedServices {
public:
    virtual ~HostedServices() = default;
    // onAnswer (a dependency status, "Available" when everything is there): any thread
    virtual void CheckAndFixDependencies(std::function<void(const std::string& status)> onAnswer) = 0;
    // Brings up the default application instance, and with it crash reporting.
    virtual void StartDefaultApp() = 0;
};

// --- Local notifications -----------------------------------------------------------------

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;
};

struct ScheduledNotification {
    std::string channelId, title, text;
    SystemTime fireTime;
    std::string largeIcon;
    std::uint32_t colorRgba = 0;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(const ScheduledNotification& notification) = 0;
    virtual void CancelAll() = 0;
};

// --- Links ---------------------------------------------------------------------------------

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Returns false when the link was refused or no opener is available.
    virtual bool Open(const std::string& url) = 0;
};

// The installed services. The program installs local implementations; tests install fakes.
class Platform {
public:
    static AdvertisementSdk& Ads();
    static AnalyticsService& Analytics();
    static RemoteConfigService& RemoteConfig();
    static HostedServices& Hosted();
    static NotificationService& Notifications();
    static LinkOpener& Links();

    static void Install(std::unique_ptr<AdvertisementSdk> s);
    static void Install(std::unique_ptr<AnalyticsService> s);
    static void Install(std::unique_ptr<RemoteConfigService> s);
    static void Install(std::unique_ptr<HostedServices> s);
    static void Install(std::unique_ptr<NotificationService> s);
    static void Install(std::unique_ptr<LinkOpener> s);
    // Back to the offline implementations (what a fresh process has).
    static void ResetToOffline();
};

}  // namespace orc
