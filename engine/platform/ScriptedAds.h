#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformServices.h"

namespace orc {

// An advertisement network whose answers are decided beforehand: the headless runner and the
// tests use it. Each load succeeds or fails at once as `script` says; a shown advertisement either
// closes at once (earning the reward first when the script says so) or stays on screen until
// EarnReward / CloseShown are called, as a real network's would.
class ScriptedAdvertisementSdk : public AdvertisementSdk {
public:
    struct Script {
        bool loads = true;         // a load request succeeds
        bool earns = true;         // a rewarded advertisement that closes by itself earned its reward
        bool closesAtOnce = true;  // Show() ends the advertisement before it returns
        bool initializes = true;   // Initialize reports completion
    };

    ScriptedAdvertisementSdk();
    explicit ScriptedAdvertisementSdk(Script script);

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;

    // Read at every load and show; the test may change it between them.
    Script& script();

    // What the game asked for so far.
    struct Counts {
        int rewardedCreated = 0, rewardedLoads = 0, rewardedShows = 0;
        int interstitialCreated = 0, interstitialLoads = 0, interstitialShows = 0;
    };
    const Counts& counts() const;
    // The unit identifier of every interstitial shown, in order.
    const std::vector<std::string>& shownInterstitialUnits() const;

    // The advertisement on screen (closesAtOnce off).
    bool IsShowing() const;
    void EarnReward();
    void CloseShown();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace orc
