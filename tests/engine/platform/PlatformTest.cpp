/*
 * Tests the services around the game: work handed from other threads to the frame loop, tuning
 * values read from a local JSON file, two ad SDKs, the link check and the analytics file. The ad
 * tests record callbacks in a list, so that their order is checked as well as their presence. Time
 * for ad breaks is passed in through Pump, which lets seconds go by without waiting. Tests that
 * need a file get its path from TempFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/platform/AdBreaks.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/OfflineServices.h"
#include "engine/platform/ScriptedAds.h"
#include "tests/support/TempFolder.h"

namespace orc {
namespace {

// A file in a folder of this run's own, removed when the tests end.
std::filesystem::path TempFile(const std::string& name) {
    // Created on the first call and shared by the tests of this run, so a name used twice means
    // the same file.
    static const test::TempFolder folder("platform");
    return folder / name;
}

TEST(MainThreadQueue, AnswersFromOtherThreadsRunOnTheFrameLoopInOrder) {
    World world;
    // The result is dropped: the call is there so that the world has the dispatcher before the
    // driver runs a frame.
    world.System<MainThreadDispatcher>();
    FrameDriver driver(world);
    std::vector<int> ran;
    std::thread producer([&] {
        for (int i = 0; i < 3; ++i)
            MainThreadQueue::Global().Post([&ran, i] { ran.push_back(i); });
    });
    // Joining first makes sure the three posts are in the queue before the frame runs. The posted
    // functions then run on this thread, so ran needs no lock.
    producer.join();
    EXPECT_TRUE(ran.empty());  // nothing runs outside the loop
    driver.Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST(LocalRemoteConfig, DefaultsUntilActivatedThenFileValues) {
    const auto file = TempFile("remote.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // config reads it. The factor is a number written as a string, which must be accepted too.
    std::ofstream(file) << R"({"interstitial_ad_interval": 60, "gold_offline_revenue_factor": "0.05"})";
    LocalRemoteConfig config(file);
    config.SetDefaults(
        {{"interstitial_ad_interval", std::int64_t{-1}}, {"gold_offline_revenue_factor", 0.03}});
    EXPECT_EQ(config.GetInt64("interstitial_ad_interval"), -1);
    EXPECT_EQ(config.GetString("gold_offline_revenue_factor"), "0.03");
    FetchTaskOutcome outcome{};
    // The callback has to run before Fetch returns, as outcome is checked on the next line.
    config.Fetch(std::chrono::hours(6), [&](FetchTaskOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, FetchTaskOutcome::Completed);
    EXPECT_EQ(config.GetInt64("interstitial_ad_interval"), -1);  // fetched, not yet active
    config.Activate();
    EXPECT_EQ(config.GetInt64("interstitial_ad_interval"), 60);
    EXPECT_EQ(config.GetString("gold_offline_revenue_factor"), "0.05");
    // A key with neither a default nor a file value reads as 0.
    EXPECT_EQ(config.GetInt64("missing"), 0);
}

TEST(LocalRemoteConfig, ARejectedFileNamesItselfAndTheKeyAndEveryDefaultStays) {
    struct Case {
        const char* text;
        const char* named;  // besides the file
    };
    // One bad entry rejects the whole file: where a valid 5 stands beside the fault, the default
    // of 10 must still hold. An entry is judged against its default, so 2.5 is refused where the
    // default is an integer, and so is a misspelt key that has no default.
    const Case cases[] = {
        {"{ not json", "is not valid JSON"},
        {"[1, 2]", "must be one JSON object"},
        {R"({"minutes_to_show_rate_us_window": 5, "interstitial_ad_interval": "soon"})",
         "\"interstitial_ad_interval\" the value \"soon\", which is not a whole number"},
        {R"({"minutes_to_show_rate_us_window": 2.5})", "\"minutes_to_show_rate_us_window\""},
        {R"({"gold_offline_revenue_factor": "much"})", "\"gold_offline_revenue_factor\""},
        {R"({"minutes_to_show_rate_us_window": 5, "interstitial_add_interval": 60})",
         "\"interstitial_add_interval\", which is no tuning value"},
    };
    for (const Case& c : cases) {
        const auto file = TempFile("tuning.json");
        std::ofstream(file) << c.text;
        LocalRemoteConfig config(file);
        config.SetDefaults({{"gold_offline_revenue_factor", 0.03},
                            {"minutes_to_show_rate_us_window", std::int64_t{10}},
                            {"interstitial_ad_interval", std::int64_t{-1}}});
        // Capturing starts after the defaults are set, so the one expected warning must come from
        // fetching or activating.
        ScopedLogCapture log;
        FetchTaskOutcome outcome{};
        config.Fetch(std::chrono::hours(6), [&](FetchTaskOutcome o) { outcome = o; });
        // Activating after a failed fetch must leave the defaults in place.
        config.Activate();
        EXPECT_EQ(outcome, FetchTaskOutcome::Faulted) << c.text;
        EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Failure);
        EXPECT_EQ(config.GetInt64("minutes_to_show_rate_us_window"), 10) << c.text;
        EXPECT_EQ(config.GetInt64("interstitial_ad_interval"), -1) << c.text;
        // Fatal, because the checks after it index the first entry.
        ASSERT_EQ(log->Entries().size(), 1u) << c.text;
        EXPECT_EQ(log->Entries()[0].level, LogLevel::Warning);
        EXPECT_NE(log->Entries()[0].text.find(file.string()), std::string::npos) << log->Entries()[0].text;
        EXPECT_NE(log->Entries()[0].text.find(c.named), std::string::npos) << log->Entries()[0].text;
    }
}

TEST(LocalRemoteConfig, WithoutTheFileNothingIsFetchedAndNoSuccessIsReported) {
    const auto file = TempFile("no-such-tuning.json");
    std::filesystem::remove(file);
    LocalRemoteConfig config(file);
    config.SetDefaults({{"interstitial_ad_interval", std::int64_t{-1}}});
    FetchTaskOutcome outcome{};
    config.Fetch(std::chrono::hours(6), [&](FetchTaskOutcome o) { outcome = o; });
    // A missing file is Canceled while a rejected one is Faulted, though both leave the fetch
    // status at Failure.
    EXPECT_EQ(outcome, FetchTaskOutcome::Canceled);
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(config.LastFailureReason(), FetchFailureReason::Other);
    EXPECT_EQ(config.GetInt64("interstitial_ad_interval"), -1);
}

TEST(ScriptedAds, LoadsShowsAndClosesAsScripted) {
    ScriptedAdvertisementSdk sdk;
    auto ad = sdk.CreateRewardedAd("unit");
    std::vector<std::string> events;
    ad->onEarnedReward = [&] { events.push_back("earned"); };
    ad->onClosed = [&] { events.push_back("closed"); };
    ad->onFailedToLoad = [&](const std::string&) { events.push_back("failed"); };
    ad->Show();
    EXPECT_TRUE(events.empty());  // nothing loaded, nothing shown
    ad->Load();
    ad->Show();
    // The default script earns and closes within Show itself, with the reward before the closing.
    // Showing uses the ad up, so it must be loaded again.
    EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
    EXPECT_FALSE(ad->IsLoaded());

    events.clear();
    // The script is consulted at load time, so a change applies to an ad that already exists.
    sdk.script().loads = false;
    ad->Load();
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));

    events.clear();
    // With closesAtOnce off, the ad stays up and silent until CloseShown.
    sdk.script() = {.loads = true, .earns = false, .closesAtOnce = false};
    ad->Load();
    ad->Show();
    EXPECT_TRUE(sdk.IsShowing());
    EXPECT_TRUE(events.empty());
    sdk.CloseShown();
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    // Show was called three times, but the first call had nothing loaded and does not count.
    EXPECT_EQ(sdk.counts().rewardedShows, 2);
}

TEST(AdBreaks, ABreakIsReadyAfterTheDelayAndPaysOnlyWhenItRunsToTheEnd) {
    using namespace std::chrono_literals;
    AdBreakSdk sdk;
    const auto start = AdBreakSdk::Clock::now();
    // Load takes no time argument, so this first Pump sets the moment from which the load delay is
    // counted.
    sdk.Pump(start);
    auto ad = sdk.CreateRewardedAd("unit");
    std::vector<std::string> events;
    ad->onLoaded = [&] { events.push_back("loaded"); };
    ad->onEarnedReward = [&] { events.push_back("earned"); };
    ad->onClosed = [&] { events.push_back("closed"); };
    ad->Load();
    // One millisecond short must not be enough, while exactly kLoadDelay is.
    sdk.Pump(start + AdBreakSdk::kLoadDelay - 1ms);
    EXPECT_FALSE(ad->IsLoaded());
    auto t = start + AdBreakSdk::kLoadDelay;
    sdk.Pump(t);
    ASSERT_TRUE(ad->IsLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));

    ad->Show();
    ASSERT_TRUE(sdk.Showing().has_value());
    EXPECT_TRUE(sdk.Showing()->rewarded);
    sdk.Pump(t + 2s);
    // 3 seconds left after 2 means that a rewarded break lasts 5.
    EXPECT_NEAR(sdk.Showing()->secondsLeft, 3.0, 1e-6);
    // Reaching the full length ends the break without CloseShown, and the reward comes before the
    // closing.
    sdk.Pump(t + AdBreakSdk::kRewardedLength);
    EXPECT_FALSE(sdk.Showing().has_value());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "earned", "closed"}));

    // Closed early: no reward.
    events.clear();
    ad->Load();
    t += 10s;
    sdk.Pump(t);
    ad->Show();
    // One second short of the full 5, so closing now must not pay.
    sdk.Pump(t + 4s);
    sdk.CloseShown();
    // Pumping past the time the break would have ended checks that no late reward or second
    // closing arrives.
    sdk.Pump(t + 10s);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "closed"}));
}

TEST(DesktopLinkOpener, OnlyPlainWebAddressesAreOpened) {
    // Of these only the https address passes. Plain http, file and javascript are refused, as are
    // https addresses holding a space or line break, and text shaped like a command-line option.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/game", true}, {"http://example.org", false},     {"file:///etc/passwd", false},
        {"https://x.org/a b", false},       {"https://x.org/\n--help", false}, {"-h", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [url, ok] : cases)
        EXPECT_EQ(DesktopLinkOpener::IsSafeLink(url), ok) << url;
}

TEST(FileAnalytics, WritesOneJsonLinePerEvent) {
    const auto file = TempFile("analytics.jsonl");
    // Lines left by an earlier run would be read back first, so the file must start out absent.
    std::filesystem::remove(file);
    FileAnalytics analytics(file);
    analytics.LogEvent("level_advanced", {{"level", std::int64_t{2}}, {"name", std::string("a\"b")}});
    analytics.LogEvent("button", {});
    // analytics is still alive here, so an event must have reached the file by the time LogEvent
    // returns.
    std::ifstream in(file);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"event":"level_advanced","parameters":{"level":2,"name":"a\"b"}})");
    EXPECT_EQ(second, R"({"event":"button","parameters":{}})");
}

TEST(FileAnalytics, AFullFileIsMovedAsideAndAFreshOneBegun) {
    const auto file = TempFile("rotating.jsonl");
    std::filesystem::remove(file);
    std::filesystem::remove(FileAnalytics::RotatedFile(file));
    // The limit of 100 bytes is not a hard cap: two lines make 86, so the third still goes in and
    // brings the file to 129. The fourth then starts the fresh file.
    FileAnalytics analytics(file, 100);
    for (int i = 0; i < 5; ++i)
        analytics.LogEvent("event_number_" + std::to_string(i), {});
    // Each line is 43 bytes: lines 0-2 filled the first file, 3-4 the fresh one.
    std::ifstream rotated(FileAnalytics::RotatedFile(file));
    std::ifstream current(file);
    std::vector<std::string> oldLines, newLines;
    for (std::string line; std::getline(rotated, line);)
        oldLines.push_back(line);
    for (std::string line; std::getline(current, line);)
        newLines.push_back(line);
    ASSERT_EQ(oldLines.size(), 3u);
    ASSERT_EQ(newLines.size(), 2u);
    EXPECT_NE(newLines[1].find("event_number_4"), std::string::npos);
}

}  // namespace
}  // namespace orc
