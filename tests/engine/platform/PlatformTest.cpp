#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/OfflineServices.h"

namespace orc {
namespace {

std::filesystem::path TempFile(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("orc-platform-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(MainThreadQueue, AnswersFromOtherThreadsRunOnTheFrameLoopInOrder) {
    World world;
    world.System<MainThreadDispatcher>();
    FrameDriver driver(world);
    std::vector<int> ran;
    std::thread producer([&] {
        for (int i = 0; i < 3; ++i) MainThreadQueue::Global().Post([&ran, i] { ran.push_back(i); });
    });
    producer.join();
    EXPECT_TRUE(ran.empty());  // nothing runs outside the loop
    driver.Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST(LocalRemoteConfig, DefaultsUntilActivatedThenFileValues) {
    const auto file = TempFile("remote.json");
    std::ofstream(file) << R"({"interstitial_ad_interval": 60, "gold_offline_revenue_factor": "0.05"})";
    LocalRemoteConfig config(file);
    config.SetDefaults({{"interstitial_ad_interval", std::int64_t{-1}}, {"gold_offline_revenue_factor", 0.03}});
    EXPECT_EQ(config.GetInt64("interstitial_ad_interval"), -1);
    EXPECT_EQ(config.GetString("gold_offline_revenue_factor"), "0.03");
    FetchTaskOutcome outcome{};
    config.Fetch(std::chrono::hours(6), [&](FetchTaskOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, FetchTaskOutcome::Completed);
    EXPECT_EQ(config.GetInt64("interstitial_ad_interval"), -1);  // fetched, not yet active
    config.Activate();
    EXPECT_EQ(config.GetInt64("interstitial_ad_interval"), 60);
    EXPECT_EQ(config.GetString("gold_offline_revenue_factor"), "0.05");
    EXPECT_EQ(config.GetInt64("missing"), 0);
}

TEST(LocalRemoteConfig, ABrokenFileIsAFailedFetchAndDefaultsStay) {
    const auto file = TempFile("broken.json");
    std::ofstream(file) << "{ not json";
    LocalRemoteConfig config(file);
    config.SetDefaults({{"minutes_to_show_rate_us_window", std::int64_t{10}}});
    ScopedLogCapture log;
    config.Fetch(std::chrono::hours(6), {});
    config.Activate();
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(config.LastFailureReason(), FetchFailureReason::Error);
    EXPECT_EQ(config.GetInt64("minutes_to_show_rate_us_window"), 10);
    EXPECT_TRUE(log->Contains("broken.json"));
}

TEST(OfflineAds, RewardIsGrantedOnlyForALoadedAdAndBeforeItCloses) {
    OfflineAdvertisementSdk sdk;
    auto ad = sdk.CreateRewardedAd("unit");
    std::vector<std::string> events;
    ad->onEarnedReward = [&] { events.push_back("earned"); };
    ad->onClosed = [&] { events.push_back("closed"); };
    ad->Show();
    EXPECT_TRUE(events.empty());
    ad->Load();
    ad->Show();
    EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
    EXPECT_FALSE(ad->IsLoaded());
}

TEST(DesktopLinkOpener, OnlyPlainWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/game", true},    {"http://example.org", true},
        {"file:///etc/passwd", false},         {"https://x.org/a b", false},
        {"https://x.org/\n--help", false},     {"-h", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(DesktopLinkOpener::IsSafeLink(url), ok) << url;
}

TEST(FileAnalytics, WritesOneJsonLinePerEvent) {
    const auto file = TempFile("analytics.jsonl");
    std::filesystem::remove(file);
    FileAnalytics analytics(file);
    analytics.LogEvent("level_advanced", {{"level", std::int64_t{2}}, {"name", std::string("a\"b")}});
    analytics.LogEvent("button", {});
    std::ifstream in(file);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"event":"level_advanced","parameters":{"level":2,"name":"a\"b"}})");
    EXPECT_EQ(second, R"({"event":"button","parameters":{}})");
}

}  // namespace
}  // namespace orc
