#pragma once

#include <chrono>
#include <string_view>

#include "engine/platform/PlatformServices.h"

namespace orc::game {

// The tuning values that can be changed from the remote-configuration service without a release.
// Every getter returns the built-in default until fetched values have been activated, and also
// when the service has no value for the key at all (it was never reached, or never told the
// defaults).
class RemoteConfigManager {
public:
    static constexpr std::string_view GOLD_OFFLINE_REVENUE_FACTOR = "gold_offline_revenue_factor";
    static constexpr std::string_view MINUTES_TO_SHOW_RATE_US_WINDOW = "minutes_to_show_rate_us_window";
    static constexpr std::string_view UPGRADE_BUILDING_FOR_AD_FACTOR = "upgrade_building_for_ad_factor";
    static constexpr std::string_view INTERSTITIAL_AD_INTERVAL = "interstitial_ad_interval";

    static constexpr float DEFAULT_GOLD_OFFLINE_REVENUE_FACTOR = 0.03f;
    static constexpr int DEFAULT_MINUTES_TO_SHOW_RATE_US_WINDOW = 10;
    static constexpr int DEFAULT_UPGRADE_BUILDING_FOR_AD_FACTOR = 0;
    static constexpr int DEFAULT_INTERSTITIAL_AD_INTERVAL = -1;

    // A fetch within this long of the last successful one may be served from the service's cache.
    static constexpr std::chrono::hours CACHE_EXPIRATION{6};

    // Registers the four defaults with the service, in the order above.
    static void SetDefaultsParameters();
    // Asks the service to fetch; the completion is handed to the frame loop and runs FetchComplete.
    static void FetchDataAsync();
    // Reports how the fetch went and activates the fetched values when it succeeded.
    static void FetchComplete(FetchTaskOutcome outcome);

    static float GetGoldOfflineRevenueFactor();
    static int GetMinutesToShowRateUsWindow();
    static int GetUpgradeBuildingForAdFactor();
    static int GetIntersitialAdInterval();
};

}  // namespace orc::game
