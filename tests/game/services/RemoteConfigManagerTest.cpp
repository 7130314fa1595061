/*
 * Checks which tuning values RemoteConfigManager hands out before, during and after a fetch, and
 * what it logs about the outcome. WriteRemoteValues puts a JSON file in place and installs a
 * service that reads it. FetchDataAsync leaves the outcome in the main thread queue, so the
 * getters keep their defaults until the test runs that queue. FetchComplete is also called
 * directly, with a service whose status is scripted, to go through outcomes that a local file does
 * not easily give.
 */
#include "game/services/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/OfflineServices.h"
#include "tests/support/TempFolder.h"

namespace orc::game {
namespace {

// A service whose last fetch status the test sets.
class ScriptedRemoteConfig : public LocalRemoteConfig {
public:
    FetchStatus LastFetchStatus() const override { return status; }
    FetchFailureReason LastFailureReason() const override { return reason; }
    // Counts the call and passes it on, so the real activation still takes place.
    void Activate() override {
        ++activations;
        LocalRemoteConfig::Activate();
    }
    FetchStatus status = FetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::None;
    int activations = 0;
};

// TearDown runs what is still queued before it resets the platform, so a late fetch result meets
// this test's service and does not spill into the next test.
class RemoteConfigManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        MainThreadQueue::Global().RunPending();
        Platform::ResetToOffline();
    }
    void WriteRemoteValues(const std::string& json) {
        // The stream is a temporary: it closes at the end of this statement, so the text is on
        // disk before the service is created.
        std::ofstream(file) << json;
        Platform::Install(std::make_unique<LocalRemoteConfig>(file));
    }
    ScopedLogCapture log;
    // A folder of its own: the tests of this suite run side by side, and so may other checkouts' runs.
    test::TempFolder folder{"remote-config"};
    // Must stay below `folder`, from which it is built; members are initialised in the order of
    // their declaration.
    std::filesystem::path file = folder / "remote-config.json";
};

TEST_F(RemoteConfigManagerTest, DefaultsHoldBeforeAndWithoutAnyFetch) {
    // Not even the defaults registered (the hosted services never answered).
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetGoldOfflineRevenueFactor(), 0.03f);
    // These numbers come from the getters themselves, as nothing is registered yet. Registering
    // the defaults further down must not change them.
    EXPECT_EQ(RemoteConfigManager::GetMinutesToShowRateUsWindow(), 10);
    EXPECT_EQ(RemoteConfigManager::GetUpgradeBuildingForAdFactor(), 0);
    EXPECT_EQ(RemoteConfigManager::GetIntersitialAdInterval(), -1);
    RemoteConfigManager::SetDefaultsParameters();
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetGoldOfflineRevenueFactor(), 0.03f);
    EXPECT_EQ(RemoteConfigManager::GetIntersitialAdInterval(), -1);
}

TEST_F(RemoteConfigManagerTest, FetchedValuesCountOnlyOnceActivatedOnTheFrameLoop) {
    // 4294967306 is 2^32 + 10, so the low 32 bits hold 10. The file leaves out the rate-us key on
    // purpose.
    WriteRemoteValues(R"({"gold_offline_revenue_factor": 0.05, "upgrade_building_for_ad_factor": 3,
                          "interstitial_ad_interval": 4294967306})");
    RemoteConfigManager::SetDefaultsParameters();
    RemoteConfigManager::FetchDataAsync();
    // The fetch has been asked for, but its values do not count before the queue has run.
    EXPECT_EQ(RemoteConfigManager::GetUpgradeBuildingForAdFactor(), 0);
    MainThreadQueue::Global().RunPending();
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetGoldOfflineRevenueFactor(), 0.05f);
    EXPECT_EQ(RemoteConfigManager::GetUpgradeBuildingForAdFactor(), 3);
    // A key that the file lacks keeps its default, even after activation.
    EXPECT_EQ(RemoteConfigManager::GetMinutesToShowRateUsWindow(), 10);
    EXPECT_EQ(RemoteConfigManager::GetIntersitialAdInterval(), 10);  // 64 bits narrowed to 32
    EXPECT_TRUE(log->Contains("Fetch completed successfully!"));
}

TEST_F(RemoteConfigManagerTest, AFactorThatIsNoNumberFallsBackToTheDefault) {
    // The text passes the fetch and is turned down when the factor is read, unlike a whole-number
    // key with a bad value, which fails the fetch.
    WriteRemoteValues(R"({"gold_offline_revenue_factor": "lots"})");
    RemoteConfigManager::FetchDataAsync();
    MainThreadQueue::Global().RunPending();
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetGoldOfflineRevenueFactor(), 0.03f);
    // One read gives one warning.
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"gold_offline_revenue_factor\" is not a number"), 1);
}

TEST_F(RemoteConfigManagerTest, FetchCompleteReportsTheTaskAndTheFetchStatus) {
    // `lines` holds the beginnings of the expected log entries, one for each entry and in order.
    struct Case {
        FetchTaskOutcome outcome;
        FetchStatus status;
        FetchFailureReason reason;
        std::vector<std::string> lines;
        int activations;
    };
    // The task's outcome gives the first line and the fetch status the second. A failure with the
    // reason Other has no second line.
    const Case cases[] = {
        {FetchTaskOutcome::Completed,
         FetchStatus::Success,
         FetchFailureReason::None,
         {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time "},
         1},
        {FetchTaskOutcome::Canceled,
         FetchStatus::Pending,
         FetchFailureReason::None,
         {"Fetch canceled.", "Latest Fetch call still pending."},
         0},
        {FetchTaskOutcome::Faulted,
         FetchStatus::Failure,
         FetchFailureReason::Throttled,
         {"Fetch encountered an error.", "Fetch throttled until "},
         0},
        {FetchTaskOutcome::Faulted,
         FetchStatus::Failure,
         FetchFailureReason::Error,
         {"Fetch encountered an error.", "Fetch failed for unknown reason"},
         0},
        {FetchTaskOutcome::Faulted,
         FetchStatus::Failure,
         FetchFailureReason::Other,
         {"Fetch encountered an error."},
         0},
    };
    for (const auto& c : cases) {
        // A capture for each row, so that entries from earlier rows are not counted.
        ScopedLogCapture lines;
        auto service = std::make_unique<ScriptedRemoteConfig>();
        // Taken before the service is moved into the platform; it is good until the next row
        // installs its own.
        ScriptedRemoteConfig& scripted = *service;
        scripted.status = c.status;
        scripted.reason = c.reason;
        Platform::Install(std::move(service));
        RemoteConfigManager::FetchComplete(c.outcome);
        const auto entries = lines->Entries();
        ASSERT_EQ(entries.size(), c.lines.size());
        // rfind with position 0 finds the text only at the very start, so this is a prefix check.
        // Some lines end in a time that the test cannot know.
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].text.rfind(c.lines[i], 0), 0u) << entries[i].text;
        // Values are activated after a successful fetch and in no other row.
        EXPECT_EQ(scripted.activations, c.activations);
    }
}

TEST_F(RemoteConfigManagerTest, WithoutATuningFileTheFetchIsNoSuccessAndTheDefaultsHold) {
    // Makes sure that no file is there; removing one that does not exist is no error.
    std::filesystem::remove(file);
    Platform::Install(std::make_unique<LocalRemoteConfig>(file));
    RemoteConfigManager::SetDefaultsParameters();
    RemoteConfigManager::FetchDataAsync();
    MainThreadQueue::Global().RunPending();
    // A missing file ends as a cancelled fetch and not as a fault, so it causes no warning.
    EXPECT_TRUE(log->Contains("Fetch canceled."));
    EXPECT_FALSE(log->Contains("Fetch completed successfully!"));
    EXPECT_FALSE(log->Contains("Remote data loaded and ready"));
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetGoldOfflineRevenueFactor(), 0.03f);
    EXPECT_EQ(RemoteConfigManager::GetMinutesToShowRateUsWindow(), 10);
    EXPECT_EQ(RemoteConfigManager::GetUpgradeBuildingForAdFactor(), 0);
    EXPECT_EQ(RemoteConfigManager::GetIntersitialAdInterval(), -1);
}

TEST_F(RemoteConfigManagerTest, ABrokenTuningFileIsNamedWithItsKeyAndEveryDefaultHolds) {
    // One good value and one bad, to see whether the good one is taken by itself.
    WriteRemoteValues(R"({"gold_offline_revenue_factor": 0.1, "upgrade_building_for_ad_factor": "three"})");
    RemoteConfigManager::SetDefaultsParameters();
    RemoteConfigManager::FetchDataAsync();
    MainThreadQueue::Global().RunPending();
    // The single warning names the file, the key and the value, so whoever edits the file can find
    // the spot.
    ASSERT_EQ(log->Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains(file.string()));
    EXPECT_TRUE(
        log->Contains("\"upgrade_building_for_ad_factor\" the value \"three\", which is not a whole number"));
    // A file that is there but broken counts as a fault, where a missing one counts as cancelled.
    EXPECT_TRUE(log->Contains("Fetch encountered an error."));
    EXPECT_FALSE(log->Contains("Remote data loaded and ready"));
    // The good value of the same file is not taken either: the file is mended first.
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetGoldOfflineRevenueFactor(), 0.03f);
    EXPECT_EQ(RemoteConfigManager::GetUpgradeBuildingForAdFactor(), 0);
}

}  // namespace
}  // namespace orc::game
