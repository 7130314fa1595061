/*
 * Plays an advertisement network by script, without a screen or timers. The SDK and the
 * advertisements it creates share one State, which holds the script, the counters and the
 * advertisement now showing. Load and Show answer at once on the calling thread; unless the script
 * closes advertisements at once, a shown one stays up until CloseShown, and EarnReward may be
 * called before that.
 */
#include "engine/platform/ScriptedAds.h"

#include <utility>

namespace orc {

// Held through shared_ptr, so an advertisement can outlive the SDK that created it.
struct ScriptedAdvertisementSdk::State {
    Script script;
    Counts counts;
    std::vector<std::string> shownInterstitialUnits;
    // The advertisement on screen: its notifications, copied when it was shown.
    bool showing = false;
    std::function<void()> shownClosed, shownEarned;
};

namespace {

using State = ScriptedAdvertisementSdk::State;

// Takes the callbacks by value, so a shown advertisement can still be closed after its object is
// gone.
void Present(State& state, std::function<void()> onClosed, std::function<void()> onEarned) {
    if (state.script.closesAtOnce) {
        // The reward is reported before the close, and showing stays false throughout.
        if (state.script.earns && onEarned)
            onEarned();
        if (onClosed)
            onClosed();
        return;
    }
    state.showing = true;
    state.shownClosed = std::move(onClosed);
    state.shownEarned = std::move(onEarned);
}

class ScriptedRewardedAd : public RewardedAd {
public:
    explicit ScriptedRewardedAd(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void Load() override {
        ++state_->counts.rewardedLoads;
        // The script is read at each call, so a change through script() also affects
        // advertisements already created.
        if (state_->script.loads) {
            loaded_ = true;
            if (onLoaded)
                onLoaded();
        } else if (onFailedToLoad) {
            onFailedToLoad("no advertisement to fill the request");
        }
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_ || state_->showing)
            return;
        // A load is good for one showing; Load must be called again before the next Show. It is
        // cleared before Present, whose callbacks may already ask for that load.
        loaded_ = false;
        ++state_->counts.rewardedShows;
        Present(*state_, onClosed, onEarnedReward);
    }

private:
    std::shared_ptr<State> state_;
    bool loaded_ = false;
};

class ScriptedInterstitialAd : public InterstitialAd {
public:
    ScriptedInterstitialAd(std::shared_ptr<State> state, std::string unitId)
        : state_(std::move(state)), unitId_(std::move(unitId)) {}
    void Load() override {
        ++state_->counts.interstitialLoads;
        // A load that fails here also drops an earlier one, whereas the rewarded kind keeps it.
        loaded_ = state_->script.loads;
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_ || state_->showing)
            return;
        loaded_ = false;
        ++state_->counts.interstitialShows;
        state_->shownInterstitialUnits.push_back(unitId_);
        // There is no reward callback, so EarnReward does nothing while an interstitial is up.
        Present(*state_, onClosed, nullptr);
    }

private:
    std::shared_ptr<State> state_;
    std::string unitId_;
    bool loaded_ = false;
};

}  // namespace

ScriptedAdvertisementSdk::ScriptedAdvertisementSdk() : ScriptedAdvertisementSdk(Script{}) {}

ScriptedAdvertisementSdk::ScriptedAdvertisementSdk(Script script) : state_(std::make_shared<State>()) {
    state_->script = script;
}

void ScriptedAdvertisementSdk::Initialize(std::function<void()> onComplete) {
    // When the script says no, the callback is never called, as with a network that does not
    // answer.
    if (state_->script.initializes && onComplete)
        onComplete();
}

std::unique_ptr<RewardedAd> ScriptedAdvertisementSdk::CreateRewardedAd(const std::string&) {
    ++state_->counts.rewardedCreated;
    return std::make_unique<ScriptedRewardedAd>(state_);
}

std::unique_ptr<InterstitialAd> ScriptedAdvertisementSdk::CreateInterstitialAd(const std::string& unitId) {
    ++state_->counts.interstitialCreated;
    return std::make_unique<ScriptedInterstitialAd>(state_, unitId);
}

ScriptedAdvertisementSdk::Script& ScriptedAdvertisementSdk::script() {
    return state_->script;
}
const ScriptedAdvertisementSdk::Counts& ScriptedAdvertisementSdk::counts() const {
    return state_->counts;
}
const std::vector<std::string>& ScriptedAdvertisementSdk::shownInterstitialUnits() const {
    return state_->shownInterstitialUnits;
}

bool ScriptedAdvertisementSdk::IsShowing() const {
    return state_->showing;
}

void ScriptedAdvertisementSdk::EarnReward() {
    // The callback stays in place until CloseShown, so each call before then reports a reward
    // again.
    if (state_->showing && state_->shownEarned)
        state_->shownEarned();
}

void ScriptedAdvertisementSdk::CloseShown() {
    if (!state_->showing)
        return;
    state_->showing = false;
    // State is cleared before the callback runs, so that the callback can show the next
    // advertisement; clearing afterwards would wipe out that one's callbacks.
    auto closed = std::exchange(state_->shownClosed, nullptr);
    state_->shownEarned = nullptr;
    if (closed)
        closed();
}

}  // namespace orc
