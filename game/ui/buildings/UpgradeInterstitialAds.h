#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/platform/PlatformServices.h"

namespace orc::game {

// The interstitial advertisement that pays for a building level, straight from the platform's
// advertisement service until the game has its own advertisement manager. One interstitial is
// kept requested; when it closes a fresh one is requested and the waiting action runs.
//
// The service may report the close from another thread, so the close is handed to the frame loop
// before anything in the game changes. Each request's action runs at most once: a close that
// arrives for an interstitial nobody is waiting on grants nothing.
class UpgradeInterstitialAds : public Component {
public:
    // Shows the interstitial (requesting one first when none is loaded; the service then shows
    // nothing and the action waits for the next interstitial that closes). Replaces any action
    // still waiting.
    void ShowInterstitialAd(std::function<void()> onInterstitialAdClosed);

    bool IsWaitingForClose() const { return static_cast<bool>(_onInterstitialAdClosed); }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RequestInterstitialAd();
    void OnInterstitialAdClosed();
    void ReleaseInterstitialAd();

    std::unique_ptr<InterstitialAd> _interstitialAd;
    std::function<void()> _onInterstitialAdClosed;
};

}  // namespace orc::game
