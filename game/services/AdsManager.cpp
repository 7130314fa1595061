/*
 * Runs three advertisement slots: a rewarded one, an interstitial shown on request and an
 * interstitial shown periodically. Platform notifications do not act on the manager directly; each
 * is posted to the main-thread queue with a reference to the manager and, for an advertisement,
 * its number. The handlers compare that number with the one their slot holds now and ignore
 * notifications from a replaced advertisement. The numbers come from one counter shared by the
 * slots, and a slot is refilled after its advertisement closes.
 */
#include "game/services/AdsManager.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/services/RemoteConfigManager.h"

namespace orc::game {

void AdsManager::Awake() {
    Singleton<AdsManager>::Awake();
    // Notifications are handed over through the main-thread queue; make sure this world drains it.
    world().System<MainThreadDispatcher>();
}

void AdsManager::Start() {
    // A surplus copy of the manager stops here, so the platform is not initialized twice and no
    // second set of advertisements or coroutines starts.
    if (!IsTheInstance())
        return;
    // The rewarded advertisement waits for this notification, while the interstitial below is
    // requested at once.
    Platform::Ads().Initialize([self = Ref<AdsManager>(this)] {
        OnFrameLoop(self, [](AdsManager& ads) { ads.OnSdkInitialized(); });
    });
    RequestInterstitialAd();
    StartCoroutine(SetupInterstitialABTest());
}

void AdsManager::OnFrameLoop(const Ref<AdsManager>& self, std::function<void(AdsManager&)> handler) {
    // The reference is resolved when the queue runs the entry, not when it is posted, so a
    // notification that arrives after the manager is gone does nothing.
    MainThreadQueue::Global().Post([self, handler = std::move(handler)] {
        if (AdsManager* ads = self.Get())
            handler(*ads);
    });
}

// --- Rewarded advertisement -------------------------------------------------------------------

void AdsManager::OnSdkInitialized() {
    CreateAndLoadRewardedAd();
    // The flag keeps a repeated initialization notice from starting a second endless check; such a
    // notice just replaces the advertisement.
    if (!_availabilityCheckStarted) {
        _availabilityCheckStarted = true;
        StartCoroutine(CheckRewardedAdAvailability());
    }
}

void AdsManager::CreateAndLoadRewardedAd() {
    // Detaching stops new notifications from the old advertisement. Those already queued still
    // arrive, but carry its old number: with 4 replaced by 5, a late close of 4 fails the
    // comparison.
    if (_rewardedAd) {
        _rewardedAd->onClosed = nullptr;
        _rewardedAd->onEarnedReward = nullptr;
        _rewardedAd->onLoaded = nullptr;
        _rewardedAd->onFailedToLoad = nullptr;
    }
    _rewardedAd = Platform::Ads().CreateRewardedAd(_rewardedAdUnitID);
    // Cleared before the creation can fail, so the availability check sees an empty slot that is
    // not loading and tries again.
    _rewardedAdIsLoading = false;
    if (!_rewardedAd)
        return;
    const std::uint64_t id = _rewardedAdId = ++_lastAdId;
    _rewardedAd->onLoaded = [self = Ref<AdsManager>(this), id] {
        OnFrameLoop(self, [id](AdsManager& ads) { ads.HandleRewardedAdLoaded(id); });
    };
    _rewardedAd->onFailedToLoad = [self = Ref<AdsManager>(this), id](const std::string& error) {
        OnFrameLoop(self, [id, error](AdsManager& ads) { ads.HandleRewardedAdFailedToLoad(id, error); });
    };
    _rewardedAd->onEarnedReward = [self = Ref<AdsManager>(this), id] {
        OnFrameLoop(self, [id](AdsManager& ads) { ads.HandleUserEarnedReward(id); });
    };
    _rewardedAd->onClosed = [self = Ref<AdsManager>(this), id] {
        OnFrameLoop(self, [id](AdsManager& ads) { ads.HandleRewardedAdClosed(id); });
    };
    // Loading starts after the callbacks are in place, so that no outcome goes unheard.
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    _rewardedAdIsLoading = true;
    _rewardedAd->Load();
}

bool AdsManager::IsRewardedAdLoaded() const {
    return _rewardedAd && _rewardedAd->IsLoaded();
}

// This is also the retry after a failed load: the failure lowers the loading flag, and the next
// pass finds nothing loaded or loading and creates a new advertisement.
Routine AdsManager::CheckRewardedAdAvailability() {
    while (true) {
        co_await WaitForSeconds(REFRESH_AD_INTERVAL);
        // The advertisement on screen is not loaded any more, but it is still the one whose close
        // and reward are awaited.
        if (!_rewardedAdIsShowing && !IsRewardedAdLoaded() && !_rewardedAdIsLoading)
            CreateAndLoadRewardedAd();
    }
}

void AdsManager::ShowRewardedAd(std::function<void()> onRewardedAdWatchedCallback) {
    // With nothing loaded the callback is not kept and will not be called later.
    if (!IsRewardedAdLoaded())
        return;
    _onRewardedAdWatched = std::move(onRewardedAdWatchedCallback);
    _isWatched = false;
    _rewardedAdIsShowing = true;
    _rewardedAd->Show();
}

void AdsManager::HandleRewardedAdLoaded(std::uint64_t ad) {
    if (ad == _rewardedAdId)
        _rewardedAdIsLoading = false;
}

void AdsManager::HandleRewardedAdFailedToLoad(std::uint64_t ad, const std::string& error) {
    if (ad != _rewardedAdId)
        return;
    _rewardedAdIsLoading = false;
    Log::Info("No rewarded advertisement could be loaded: " + error);
}

// Only notes that the reward was earned. It is handed over after the close, so closing the
// advertisement early gives nothing.
void AdsManager::HandleUserEarnedReward(std::uint64_t ad) {
    if (ad == _rewardedAdId)
        _isWatched = true;
}

void AdsManager::HandleRewardedAdClosed(std::uint64_t ad) {
    if (ad != _rewardedAdId)
        return;
    _rewardedAdIsShowing = false;
    // The replacement takes a new number, so a second close notice for the same advertisement is
    // ignored. The watched flag and the waiting callback belong to the manager and survive the
    // replacement.
    CreateAndLoadRewardedAd();
    if (_isWatched)
        StartCoroutine(HandOverReward());
}

Routine AdsManager::HandOverReward() {
    co_await WaitForNextFrame{};
    // The callback is taken out of its member before it runs, so one advertisement pays at most
    // once.
    if (auto reward = std::exchange(_onRewardedAdWatched, nullptr))
        reward();
    _isWatched = false;
}

// --- The upgrade interstitial -------------------------------------------------------------------

void AdsManager::RequestInterstitialAd() {
    ReleaseInterstitialAd();
    _interstitialAdUpgradeBuilding =
        Platform::Ads().CreateInterstitialAd(_interstitialAdUnitIDUpgradeBuilding);
    if (!_interstitialAdUpgradeBuilding)
        return;
    const std::uint64_t id = _interstitialAdUpgradeBuildingId = ++_lastAdId;
    _interstitialAdUpgradeBuilding->onClosed = [self = Ref<AdsManager>(this), id] {
        OnFrameLoop(self, [id](AdsManager& ads) { ads.HandleInterstitialAdClosed(id); });
    };
    _interstitialAdUpgradeBuilding->Load();
}

void AdsManager::ShowInterstitialAd(std::function<void()> onInterstitialAdClosed) {
    if (!_interstitialAdUpgradeBuilding || !_interstitialAdUpgradeBuilding->IsLoaded())
        RequestInterstitialAd();
    _onInterstitialAdClosed = std::move(onInterstitialAdClosed);
    if (_interstitialAdUpgradeBuilding)
        _interstitialAdUpgradeBuilding->Show();
}

void AdsManager::HandleInterstitialAdClosed(std::uint64_t ad) {
    if (ad != _interstitialAdUpgradeBuildingId)
        return;
    // The next advertisement is requested before the action runs, so an action that asks for
    // another one finds the slot already refilled.
    RequestInterstitialAd();
    // Each wait is answered once: a level bought by one advertisement is never granted twice.
    if (auto action = std::exchange(_onInterstitialAdClosed, nullptr))
        action();
}

void AdsManager::ReleaseInterstitialAd() {
    if (_interstitialAdUpgradeBuilding)
        _interstitialAdUpgradeBuilding->onClosed = nullptr;
    // Dropping the advertisement and its number together means that a close notice still in the
    // queue no longer matches.
    _interstitialAdUpgradeBuilding.reset();
    _interstitialAdUpgradeBuildingId = 0;
}

// --- The periodic interstitial experiment -------------------------------------------------------

Routine AdsManager::SetupInterstitialABTest() {
    co_await WaitForSeconds(kABTestStartDelaySeconds);
    // The interval is read once, after the delay, and stays fixed for the running loop. Zero or
    // less turns the experiment off before any advertisement is created.
    const int interval = RemoteConfigManager::GetIntersitialAdInterval();
    if (interval <= 0)
        co_return;
    CreateAndLoadABTestInterstitial();
    StartCoroutine(ShowABTestInterstitialPeriodically(static_cast<float>(interval)));
}

void AdsManager::CreateAndLoadABTestInterstitial() {
    if (_interstitialABTest)
        _interstitialABTest->onClosed = nullptr;
    _interstitialABTest = Platform::Ads().CreateInterstitialAd(_interstitialAdUnitIDABtest);
    // After a failed creation the slot stays empty, and the next turn of the periodic loop tries
    // again.
    if (!_interstitialABTest)
        return;
    const std::uint64_t id = _interstitialABTestId = ++_lastAdId;
    _interstitialABTest->onClosed = [self = Ref<AdsManager>(this), id] {
        OnFrameLoop(self, [id](AdsManager& ads) { ads.HandleABTestInterstitialClosed(id); });
    };
    _interstitialABTest->Load();
}

void AdsManager::HandleABTestInterstitialClosed(std::uint64_t ad) {
    if (ad == _interstitialABTestId)
        CreateAndLoadABTestInterstitial();
}

// Waits before the first showing. A turn that finds nothing loaded requests a replacement and
// passes without showing: with an interval of 60 seconds, a miss at 60 means the next attempt
// comes at about 120.
Routine AdsManager::ShowABTestInterstitialPeriodically(float intervalSeconds) {
    while (true) {
        co_await WaitForSeconds(intervalSeconds);
        if (_interstitialABTest && _interstitialABTest->IsLoaded())
            _interstitialABTest->Show();
        else
            CreateAndLoadABTestInterstitial();
    }
}

// --- Going away -----------------------------------------------------------------------------------

void AdsManager::OnDisable() {
    ReleaseInterstitialAd();
}

// Empties both waiting callbacks and detaches the remaining advertisements before the base class
// finishes, so neither a reward nor a close action is run for a manager that is going away.
void AdsManager::OnDestroy() {
    ReleaseInterstitialAd();
    _onInterstitialAdClosed = nullptr;
    _onRewardedAdWatched = nullptr;
    if (_rewardedAd) {
        _rewardedAd->onClosed = nullptr;
        _rewardedAd->onEarnedReward = nullptr;
        _rewardedAd->onLoaded = nullptr;
        _rewardedAd->onFailedToLoad = nullptr;
    }
    if (_interstitialABTest)
        _interstitialABTest->onClosed = nullptr;
    Singleton<AdsManager>::OnDestroy();
}

}  // namespace orc::game
