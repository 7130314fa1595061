/*
 * Plays timed advertisement breaks against a clock that advances only when Pump is called. Load
 * sets a due time, Pump turns it into a loaded flag, Show spends that flag to fill the single
 * shown slot, and Pump or CloseShown empties the slot again. The SDK and its advertisements share
 * one State by shared_ptr, so an advertisement can outlive the SDK object that created it.
 */
#include "engine/platform/AdBreaks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace orc {

namespace {

class BreakAd;

}  // namespace

struct AdBreakSdk::State {
    // Starts at the real time, so a load requested before the first Pump still waits its full
    // delay.
    Clock::time_point now = Clock::now();
    // Every advertisement object alive, so their loads can finish when due.
    std::vector<BreakAd*> ads;
    struct Shown {
        bool rewarded = false;
        Clock::time_point ends;
        Clock::duration length{};
        std::function<void()> onClosed, onEarned;
    };
    std::optional<Shown> shown;
};

namespace {

using State = AdBreakSdk::State;

// What a rewarded and an interstitial break share: a load that is ready after a delay.
class BreakAd {
public:
    explicit BreakAd(std::shared_ptr<State> state) : state_(std::move(state)) { state_->ads.push_back(this); }
    // Pump follows the raw pointers in the list, so the object must leave it before its memory
    // goes.
    virtual ~BreakAd() { std::erase(state_->ads, this); }
    // A copy would not be in the list, and its loads would never finish.
    BreakAd(const BreakAd&) = delete;
    BreakAd& operator=(const BreakAd&) = delete;

    void RequestLoad() {
        // Asking again while waiting restarts the delay: requests at 0 s and 1 s make it ready at
        // 2.5 s. Once loaded, a request does nothing.
        if (!loaded_)
            loadDue_ = state_->now + AdBreakSdk::kLoadDelay;
    }
    // The loaded notification to send now, if the load finished.
    std::function<void()> FinishLoadIfDue(AdBreakSdk::Clock::time_point now) {
        if (!loadDue_ || now < *loadDue_)
            return nullptr;
        loadDue_.reset();
        loaded_ = true;
        return LoadedNotification();
    }
    bool Loaded() const { return loaded_; }
    bool TakeForShow() {
        // Refused while another break is on, but the load is kept for a later try.
        if (!loaded_ || state_->shown)
            return false;
        loaded_ = false;
        return true;
    }
    void Present(bool rewarded, std::chrono::seconds length, std::function<void()> onClosed,
                 std::function<void()> onEarned) {
        // The break holds its own callbacks, so they still run if the advertisement is destroyed
        // meanwhile.
        state_->shown =
            State::Shown{rewarded, state_->now + length, length, std::move(onClosed), std::move(onEarned)};
    }

protected:
    virtual std::function<void()> LoadedNotification() = 0;

private:
    std::shared_ptr<State> state_;
    std::optional<AdBreakSdk::Clock::time_point> loadDue_;
    bool loaded_ = false;
};

class RewardedBreak : public RewardedAd, public BreakAd {
public:
    using BreakAd::BreakAd;
    void Load() override { RequestLoad(); }
    bool IsLoaded() const override { return Loaded(); }
    void Show() override {
        if (TakeForShow())
            Present(true, AdBreakSdk::kRewardedLength, onClosed, onEarnedReward);
    }

protected:
    std::function<void()> LoadedNotification() override { return onLoaded; }
};

class InterstitialBreak : public InterstitialAd, public BreakAd {
public:
    using BreakAd::BreakAd;
    void Load() override { RequestLoad(); }
    bool IsLoaded() const override { return Loaded(); }
    void Show() override {
        if (TakeForShow())
            Present(false, AdBreakSdk::kInterstitialLength, onClosed, nullptr);
    }

protected:
    // The load still completes; Pump skips the empty function.
    std::function<void()> LoadedNotification() override { return nullptr; }
};

}  // namespace

AdBreakSdk::AdBreakSdk() : state_(std::make_shared<State>()) {}
AdBreakSdk::~AdBreakSdk() = default;

// Completion is reported before this returns, without waiting for Pump.
void AdBreakSdk::Initialize(std::function<void()> onComplete) {
    if (onComplete)
        onComplete();
}

std::unique_ptr<RewardedAd> AdBreakSdk::CreateRewardedAd(const std::string&) {
    return std::make_unique<RewardedBreak>(state_);
}

std::unique_ptr<InterstitialAd> AdBreakSdk::CreateInterstitialAd(const std::string&) {
    return std::make_unique<InterstitialBreak>(state_);
}

std::optional<AdBreakSdk::Break> AdBreakSdk::Showing() const {
    if (!state_->shown)
        return std::nullopt;
    const auto& shown = *state_->shown;
    // Measured from the last pumped time, so the countdown stands still between calls to Pump.
    const double left = std::chrono::duration<double>(shown.ends - state_->now).count();
    return Break{shown.rewarded, std::max(0.0, left), std::chrono::duration<double>(shown.length).count()};
}

void AdBreakSdk::Pump(Clock::time_point now) {
    state_->now = now;
    // Notifications are gathered first: a receiver may create or drop advertisements.
    std::vector<std::function<void()>> notifications;
    for (BreakAd* ad : state_->ads) {
        if (auto loaded = ad->FinishLoadIfDue(now))
            notifications.push_back(std::move(loaded));
    }
    if (state_->shown && now >= state_->shown->ends) {
        // The slot is emptied before any callback runs, so a receiver can show another loaded
        // advertisement from inside its callback.
        State::Shown ended = std::move(*state_->shown);
        state_->shown.reset();
        // The reward is queued ahead of the close, so a receiver of onClosed already knows whether
        // it was earned.
        if (ended.onEarned)
            notifications.push_back(std::move(ended.onEarned));
        if (ended.onClosed)
            notifications.push_back(std::move(ended.onClosed));
    }
    for (auto& notify : notifications)
        notify();
}

void AdBreakSdk::CloseShown() {
    if (!state_->shown)
        return;
    // Only onClosed is rescued; the reset discards onEarned with the rest. Clearing before the
    // call lets the receiver start a new break without it being wiped.
    auto closed = std::move(state_->shown->onClosed);
    state_->shown.reset();
    if (closed)
        closed();
}

}  // namespace orc
