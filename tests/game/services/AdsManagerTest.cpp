/*
 * Checks when AdsManager loads, shows and pays for rewarded advertisements, and when its periodic
 * interstitial appears. StartManager installs the scripted network first and then creates the
 * manager, which begins loading by itself; after that, time passes only through the frame driver.
 * The network's answers reach the manager through the main thread queue, so the tests count frames
 * between a close and its reward. The test keeps a raw pointer to the network to change its script
 * and read its counts while the platform owns it.
 */
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ScriptedAds.h"

namespace orc::game {
namespace {

// Remote tuning that answers one interval for the periodic interstitial.
class IntervalConfig : public RemoteConfigService {
public:
    explicit IntervalConfig(int seconds) : seconds_(seconds) {}
    void SetDefaults(const std::vector<std::pair<std::string, RemoteValue>>&) override {}
    // Never calls back, so no fetch completes; the interval is there from the start.
    void Fetch(std::chrono::seconds, std::function<void(FetchTaskOutcome)>) override {}
    void Activate() override {}
    // Answers the same key as text here and as a number below; other keys read as empty or 0.
    std::string GetString(const std::string& key) const override {
        return key == "interstitial_ad_interval" ? std::to_string(seconds_) : std::string();
    }
    std::int64_t GetInt64(const std::string& key) const override {
        return key == "interstitial_ad_interval" ? seconds_ : 0;
    }
    FetchStatus LastFetchStatus() const override { return FetchStatus::Success; }
    FetchFailureReason LastFailureReason() const override { return FetchFailureReason::None; }
    SystemTime ThrottledEndTime() const override { return {}; }
    SystemTime LastFetchTime() const override { return {}; }

private:
    int seconds_;
};

// An advertisements manager alone in a world, on a network whose answers the test scripts.
class AdsManagerTest : public ::testing::Test {
protected:
    void StartManager(ScriptedAdvertisementSdk::Script script = {}) {
        auto owned = std::make_unique<ScriptedAdvertisementSdk>(script);
        // Taken before the move, which leaves `owned` empty. It holds until another network is
        // installed.
        sdk = owned.get();
        Platform::Install(std::move(owned));
        world.System<MainThreadDispatcher>();
        ads = world.CreateObject("AdsManager").AddComponent<AdsManager>();
        driver.Frames(2);  // started, and the network's initialisation handed over
    }
    void TearDown() override {
        // The order matters: the manager goes first, then callbacks still in the shared queue run
        // while the network exists, so none is left for the next test.
        world.Shutdown();
        MainThreadQueue::Global().RunPending();
        Platform::ResetToOffline();
    }
    // Counts by unit, because the manager also has an upgrade interstitial that must not be mixed
    // in.
    int PeriodicShows() const {
        int shows = 0;
        for (const auto& unit : sdk->shownInterstitialUnits())
            shows += unit == AdsManager::_interstitialAdUnitIDABtest ? 1 : 0;
        return shows;
    }

    World world;
    FrameDriver driver{world};
    ScriptedAdvertisementSdk* sdk = nullptr;
    AdsManager* ads = nullptr;
    int rewards = 0;
};

TEST_F(AdsManagerTest, WithoutALoadedAdvertisementNothingHappensAndTheNextLoadComesTwoSecondsLater) {
    StartManager({.loads = false});
    ASSERT_EQ(sdk->counts().rewardedLoads, 1);
    EXPECT_FALSE(ads->IsRewardedAdLoaded());
    EXPECT_FALSE(ads->IsRewardedAdLoading());  // the failure was reported

    // With nothing loaded, the callback is not called.
    ads->ShowRewardedAd([this] { ++rewards; });
    driver.Frames(3);
    EXPECT_EQ(sdk->counts().rewardedShows, 0);
    EXPECT_EQ(rewards, 0);

    sdk->script().loads = true;
    // 1.8 seconds stays below the two-second check, and the 0.3 that follows crosses it.
    driver.Seconds(1.8);
    EXPECT_EQ(sdk->counts().rewardedLoads, 1);
    driver.Seconds(0.3);
    EXPECT_EQ(sdk->counts().rewardedLoads, 2);
    EXPECT_TRUE(ads->IsRewardedAdLoaded());
    // A loaded advertisement is not asked for again.
    driver.Seconds(4.1);
    EXPECT_EQ(sdk->counts().rewardedLoads, 2);
}

TEST_F(AdsManagerTest, AnAdvertisementClosedBeforeItsRewardPaysNothingAndAFreshOneLoads) {
    StartManager({.earns = false});
    ads->ShowRewardedAd([this] { ++rewards; });
    EXPECT_EQ(sdk->counts().rewardedShows, 1);
    driver.Frames(5);
    EXPECT_EQ(rewards, 0);
    // The closed advertisement is used up, so a second one has been created and loaded.
    EXPECT_EQ(sdk->counts().rewardedCreated, 2);
    EXPECT_TRUE(ads->IsRewardedAdLoaded());
    // A later watch to the end pays this caller, not the earlier one.
    sdk->script().earns = true;
    // Also shows that changing the script reaches an advertisement that is already loaded: this
    // one was loaded while `earns` was false.
    int later = 0;
    ads->ShowRewardedAd([&later] { ++later; });
    driver.Frames(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(later, 1);
}

TEST_F(AdsManagerTest, TheRewardRunsOnTheFrameLoopOneFrameAfterTheCloseAndOnlyOnce) {
    // Keeps the advertisement on screen until CloseShown, so that the close can be placed between
    // two frames.
    StartManager({.closesAtOnce = false});
    ads->ShowRewardedAd([this] { ++rewards; });
    ASSERT_TRUE(sdk->IsShowing());
    // A long advertisement: the availability checks leave the one on screen alone.
    driver.Seconds(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(sdk->counts().rewardedCreated, 1);

    // Reports from another thread, as a network may. The join makes both calls finish before the
    // next frame, and the count still at 0 shows that nothing was paid on that thread.
    std::thread network([this] {
        sdk->EarnReward();
        sdk->CloseShown();
    });
    network.join();
    EXPECT_EQ(rewards, 0);
    driver.Frames(1);  // the close is handled
    EXPECT_EQ(rewards, 0);
    // The reward waits for the frame after the one that handled the close.
    driver.Frames(1);
    EXPECT_EQ(rewards, 1);
    driver.Frames(5);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(ads->IsRewardedAdLoaded());
}

TEST_F(AdsManagerTest, ThePeriodicInterstitialStartsAfterSixtyFiveSecondsThenEverySixty) {
    Platform::Install(std::make_unique<IntervalConfig>(60));
    // Read before StartManager, because its two frames belong to the 65 seconds.
    const double start = world.time().time;
    StartManager();
    // With an interval of 60 the shows fall at 65, 125 and 185 seconds: the first comes five
    // seconds later than one interval, the others one interval apart. The times are measured from
    // the start, so drift would add up and leave the 0.1 tolerance.
    ASSERT_TRUE(driver.Until([this] { return PeriodicShows() == 1; }, 70.0));
    EXPECT_NEAR(world.time().time - start, 65.0, 0.1);
    ASSERT_TRUE(driver.Until([this] { return PeriodicShows() == 2; }, 70.0));
    EXPECT_NEAR(world.time().time - start, 125.0, 0.1);
    ASSERT_TRUE(driver.Until([this] { return PeriodicShows() == 3; }, 70.0));
    EXPECT_NEAR(world.time().time - start, 185.0, 0.1);
}

TEST_F(AdsManagerTest, WithoutAPositiveIntervalNoPeriodicInterstitialIsEverShown) {
    // -1 is the default when no tuning has arrived; 0 must not turn into a show on each frame.
    for (const int interval : {-1, 0}) {
        Platform::Install(std::make_unique<IntervalConfig>(interval));
        StartManager();
        // At an interval of 60 this span would hold four shows, the last at 245 seconds.
        driver.Seconds(300);
        EXPECT_EQ(PeriodicShows(), 0) << interval;
        EXPECT_EQ(sdk->counts().interstitialCreated, 1)
            << "only the upgrade interstitial, interval " << interval;
        // The next round starts its own manager in the same world; the frame lets this one go
        // first.
        world.Destroy(ads->gameObject());
        driver.Frames(1);
    }
}

}  // namespace
}  // namespace orc::game
