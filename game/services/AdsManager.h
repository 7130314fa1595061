#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/platform/PlatformServices.h"

namespace orc::game {

// The game's side of the advertisement network. It keeps one rewarded advertisement loaded
// (checking every two seconds), pays a reward only after the network confirmed the viewer earned
// it, shows the interstitial that buys a building level, and, when the remote tuning asks for it,
// shows an interstitial on a fixed period.
//
// The network may report from another thread: every notification is handed to the frame loop
// first, and the reward runs there one frame after the advertisement closed. Notifications of an
// advertisement that was already replaced are ignored, so a late or repeated report pays nothing.
class AdsManager : public Singleton<AdsManager> {
public:
    static constexpr float REFRESH_AD_INTERVAL = 2.0f;
    // The periodic experiment reads its interval this long after the scene started.
    static constexpr float kABTestStartDelaySeconds = 5.0f;

    static constexpr const char* _rewardedAdUnitID = "orcwatch-rewarded";
    static constexpr const char* _interstitialAdUnitIDUpgradeBuilding =
        "orcwatch-upgrade-building-interstitial";
    static constexpr const char* _interstitialAdUnitIDABtest = "orcwatch-periodic-interstitial";

    // Shows the rewarded advertisement when one is loaded and runs `onRewardedAdWatchedCallback`
    // once it was watched to its reward. Without a loaded advertisement nothing happens at all.
    void ShowRewardedAd(std::function<void()> onRewardedAdWatchedCallback);
    // Shows the upgrade interstitial and runs `onInterstitialAdClosed` when it closes (requesting
    // one first when none is loaded: the network then shows nothing and the action waits for the
    // next upgrade interstitial that closes). Replaces an action still waiting.
    void ShowInterstitialAd(std::function<void()> onInterstitialAdClosed);

    bool IsRewardedAdLoaded() const;
    bool IsRewardedAdLoading() const { return _rewardedAdIsLoading; }
    bool IsWaitingForInterstitialClose() const { return static_cast<bool>(_onInterstitialAdClosed); }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSdkInitialized();
    void CreateAndLoadRewardedAd();
    void LoadRewardedAd();
    Routine CheckRewardedAdAvailability();
    void HandleRewardedAdLoaded(std::uint64_t ad);
    void HandleRewardedAdFailedToLoad(std::uint64_t ad, const std::string& error);
    void HandleUserEarnedReward(std::uint64_t ad);
    void HandleRewardedAdClosed(std::uint64_t ad);
    Routine HandOverReward();

    void RequestInterstitialAd();
    void HandleInterstitialAdClosed(std::uint64_t ad);
    void ReleaseInterstitialAd();

    Routine SetupInterstitialABTest();
    void CreateAndLoadABTestInterstitial();
    void HandleABTestInterstitialClosed(std::uint64_t ad);
    Routine ShowABTestInterstitialPeriodically(float intervalSeconds);

    // Runs `handler` on the frame loop, if the manager still exists then. Any thread.
    static void OnFrameLoop(const Ref<AdsManager>& self, std::function<void(AdsManager&)> handler);

    std::unique_ptr<RewardedAd> _rewardedAd;
    std::uint64_t _rewardedAdId = 0;
    bool _rewardedAdIsLoading = false;
    bool _rewardedAdIsShowing = false;
    bool _isWatched = false;
    std::function<void()> _onRewardedAdWatched;
    bool _availabilityCheckStarted = false;

    std::unique_ptr<InterstitialAd> _interstitialAdUpgradeBuilding;
    std::uint64_t _interstitialAdUpgradeBuildingId = 0;
    std::function<void()> _onInterstitialAdClosed;

    std::unique_ptr<InterstitialAd> _interstitialABTest;
    std::uint64_t _interstitialABTestId = 0;

    // Every advertisement object gets its own number; notifications carry it.
    std::uint64_t _lastAdId = 0;
};

}  // namespace orc::game
