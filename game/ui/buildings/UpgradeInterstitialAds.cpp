/*
 * Keeps an interstitial requested and runs the caller's action after one closes.
 * ShowInterstitialAd stores the action and shows the advertisement; its close callback posts
 * OnInterstitialAdClosed to the main-thread queue, which requests the next one and then runs the
 * action. Disabling drops the advertisement but keeps a waiting action, while destroying drops
 * both.
 */
#include "game/ui/buildings/UpgradeInterstitialAds.h"

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"

namespace orc::game {

namespace {

// The advertisement network's unit for the upgrade-for-advertisement feature.
constexpr const char* kUpgradeBuildingAdUnitId = "orcwatch-upgrade-building-interstitial";

}  // namespace

void UpgradeInterstitialAds::Awake() {
    // Closes are handed over through the main-thread queue; make sure this world drains it.
    world().System<MainThreadDispatcher>();
}

void UpgradeInterstitialAds::Start() {
    // ShowInterstitialAd may have requested one before Start ran.
    if (!_interstitialAd)
        RequestInterstitialAd();
}

void UpgradeInterstitialAds::ShowInterstitialAd(std::function<void()> onInterstitialAdClosed) {
    if (!_interstitialAd || !_interstitialAd->IsLoaded())
        RequestInterstitialAd();
    // Stored before Show, so the action is in place whenever the close arrives.
    _onInterstitialAdClosed = std::move(onInterstitialAdClosed);
    if (_interstitialAd)
        _interstitialAd->Show();
}

void UpgradeInterstitialAds::RequestInterstitialAd() {
    ReleaseInterstitialAd();
    _interstitialAd = Platform::Ads().CreateInterstitialAd(kUpgradeBuildingAdUnitId);
    if (!_interstitialAd)
        return;
    // The posted close may run after this component is gone, so it carries a Ref and looks the
    // component up then.
    Ref<UpgradeInterstitialAds> self(this);
    _interstitialAd->onClosed = [self] {
        MainThreadQueue::Global().Post([self] {
            if (UpgradeInterstitialAds* ads = self.Get())
                ads->OnInterstitialAdClosed();
        });
    };
    _interstitialAd->Load();
}

void UpgradeInterstitialAds::OnInterstitialAdClosed() {
    RequestInterstitialAd();
    // The member is emptied before the call, so the action may itself call ShowInterstitialAd and
    // the new action it stores is kept.
    if (auto action = std::exchange(_onInterstitialAdClosed, nullptr))
        action();
}

void UpgradeInterstitialAds::ReleaseInterstitialAd() {
    // Unhooked before the reset, so dropping an advertisement does not count as a close.
    if (_interstitialAd)
        _interstitialAd->onClosed = nullptr;
    _interstitialAd.reset();
}

void UpgradeInterstitialAds::OnDisable() {
    ReleaseInterstitialAd();
}

void UpgradeInterstitialAds::OnDestroy() {
    ReleaseInterstitialAd();
    _onInterstitialAdClosed = nullptr;
}

}  // namespace orc::game
