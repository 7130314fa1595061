#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/PlatformServices.h"

namespace orc {

// The desktop has no advertisement network. In its place an advertisement is a short break the
// window draws over the game: a countdown and a close button. A load is ready a moment after it
// was asked for; a rewarded break that runs to its end earns the reward and closes, one closed
// early earns nothing. The window pumps it once per frame with the real clock, and that is where
// every notification comes from.
class AdBreakSdk : public AdvertisementSdk {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kLoadDelay{1500};
    static constexpr std::chrono::seconds kRewardedLength{5};
    static constexpr std::chrono::seconds kInterstitialLength{3};

    AdBreakSdk();
    ~AdBreakSdk() override;

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;

    // What the window draws while a break is on.
    struct Break {
        bool rewarded = false;
        double secondsLeft = 0;
        double lengthSeconds = 0;
    };
    std::optional<Break> Showing() const;

    // Finishes the loads that are due and ends the break whose time is up.
    void Pump(Clock::time_point now);
    // The close button: ends the break at once (a rewarded one without its reward).
    void CloseShown();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace orc
