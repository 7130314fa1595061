/*
 * Reads tuning values from the platform's remote configuration service and falls back to built-in
 * defaults. SetDefaultsParameters tells the service those defaults, FetchDataAsync starts a
 * download, and FetchComplete activates the result, after which the getters see it. The getters
 * ask the service anew on each call and cache nothing, so a caller that keeps a value will not
 * notice a later activation.
 */
#include "game/services/RemoteConfigManager.h"

#include <charconv>
#include <cstdint>
#include <ctime>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace orc::game {

namespace {

// Makes an owned string of a key constant for the service calls, which are given strings rather
// than views.
std::string Key(std::string_view key) {
    return std::string(key);
}

// Present when the service holds a value for the key (a default or a fetched one).
bool HasValue(std::string_view key) {
    return !Platform::RemoteConfig().GetString(Key(key)).empty();
}

// Presence is checked first, so a key without a value gives defaultValue and not whatever GetInt64
// yields for it. Narrowing keeps the low 32 bits: 4294967301 comes out as 5.
int GetInt(std::string_view key, int defaultValue) {
    if (!HasValue(key))
        return defaultValue;
    // Read as 64 bits and narrowed, as the service hands integers out.
    return static_cast<int>(static_cast<std::int32_t>(Platform::RemoteConfig().GetInt64(Key(key))));
}

std::string LocalTimeText(SystemTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // Fills the caller's struct, unlike localtime, whose shared buffer another thread could
    // overwrite.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

void RemoteConfigManager::SetDefaultsParameters() {
    // The factor is registered as a double and the other three as 64-bit integers, matching how
    // the getters treat them: the factor may have a fraction, the rest are whole numbers.
    Platform::RemoteConfig().SetDefaults({
        {Key(GOLD_OFFLINE_REVENUE_FACTOR), static_cast<double>(DEFAULT_GOLD_OFFLINE_REVENUE_FACTOR)},
        {Key(MINUTES_TO_SHOW_RATE_US_WINDOW), std::int64_t{DEFAULT_MINUTES_TO_SHOW_RATE_US_WINDOW}},
        {Key(UPGRADE_BUILDING_FOR_AD_FACTOR), std::int64_t{DEFAULT_UPGRADE_BUILDING_FOR_AD_FACTOR}},
        {Key(INTERSTITIAL_AD_INTERVAL), std::int64_t{DEFAULT_INTERSTITIAL_AD_INTERVAL}},
    });
}

void RemoteConfigManager::FetchDataAsync() {
    Platform::RemoteConfig().Fetch(std::chrono::duration_cast<std::chrono::seconds>(CACHE_EXPIRATION),
                                   [](FetchTaskOutcome outcome) {
                                       // Only the outcome is captured, by value, and FetchComplete
                                       // is static, so no object has to stay alive until the queue
                                       // runs this.
                                       MainThreadQueue::Global().Post([outcome] { FetchComplete(outcome); });
                                   });
}

void RemoteConfigManager::FetchComplete(FetchTaskOutcome outcome) {
    // This switch only logs how the task ended. Whether values are activated depends on the
    // service's own status below, so a completed task with a failed status changes nothing.
    switch (outcome) {
        case FetchTaskOutcome::Canceled:
            Log::Info("Fetch canceled.");
            break;
        case FetchTaskOutcome::Faulted:
            Log::Info("Fetch encountered an error.");
            break;
        case FetchTaskOutcome::Completed:
            Log::Info("Fetch completed successfully!");
            break;
    }
    RemoteConfigService& service = Platform::RemoteConfig();
    switch (service.LastFetchStatus()) {
        case FetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            return;
        case FetchStatus::Failure:
            // Only these two reasons are logged; with another reason the method returns silently.
            // The values active before stay in use either way.
            if (service.LastFailureReason() == FetchFailureReason::Throttled) {
                Log::Info("Fetch throttled until " + LocalTimeText(service.ThrottledEndTime()));
            } else if (service.LastFailureReason() == FetchFailureReason::Error) {
                Log::Info("Fetch failed for unknown reason");
            }
            return;
        case FetchStatus::Success:
            service.Activate();
            Log::Info("Remote data loaded and ready (last fetch time " +
                      LocalTimeText(service.LastFetchTime()) + ").");
            return;
    }
}

// Reads the factor as text and parses it here, so that a malformed value can be told from a number
// and replaced by the default.
float RemoteConfigManager::GetGoldOfflineRevenueFactor() {
    const std::string text = Platform::RemoteConfig().GetString(Key(GOLD_OFFLINE_REVENUE_FACTOR));
    if (text.empty())
        return DEFAULT_GOLD_OFFLINE_REVENUE_FACTOR;
    // from_chars ignores the locale: a point is always the decimal separator.
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "abc" sets an error code, while "0.05x" parses as 0.05 and is caught
    // only because the end pointer stops at the x. A number too large for a float also ends here.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        Log::Warning("Remote value \"" + Key(GOLD_OFFLINE_REVENUE_FACTOR) + "\" is not a number (\"" + text +
                     "\"); the default is used");
        return DEFAULT_GOLD_OFFLINE_REVENUE_FACTOR;
    }
    return value;
}

int RemoteConfigManager::GetMinutesToShowRateUsWindow() {
    return GetInt(MINUTES_TO_SHOW_RATE_US_WINDOW, DEFAULT_MINUTES_TO_SHOW_RATE_US_WINDOW);
}

int RemoteConfigManager::GetUpgradeBuildingForAdFactor() {
    return GetInt(UPGRADE_BUILDING_FOR_AD_FACTOR, DEFAULT_UPGRADE_BUILDING_FOR_AD_FACTOR);
}

// The number is passed on without a range check, so callers must cope with zero and negatives; the
// default itself is -1.
int RemoteConfigManager::GetIntersitialAdInterval() {
    return GetInt(INTERSTITIAL_AD_INTERVAL, DEFAULT_INTERSTITIAL_AD_INTERVAL);
}

}  // namespace orc::game
