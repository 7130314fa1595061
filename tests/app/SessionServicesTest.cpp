/*
 * Checks the services a session sets up around the game: the analytics file it writes and the
 * tuning file it reads, both in the data folder. Each test starts a real session on a folder of
 * its own and calls the game's static managers, which act on the session now running. The
 * environment variable that turns analytics off belongs to the whole process, so the fixture
 * clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/headless/CommandLine.h"
#include "app/headless/Session.h"
#include "engine/base/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/services/RemoteConfigManager.h"
#include "tests/support/TempFolder.h"

namespace orc::app {
namespace {

// A run's analytics and tuning as the program sets them up, in a data folder of its own.
class SessionServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests start without a data folder, so the session has to create it.
        std::filesystem::remove_all(dir);
        unsetenv(Session::kNoAnalyticsVariable);
    }
    void TearDown() override {
        unsetenv(Session::kNoAnalyticsVariable);
        std::filesystem::remove_all(dir);
    }
    // Starts a run, sends one event, ends the run; whether the analytics file then holds it.
    bool EventWritten(const std::vector<std::string>& args) {
        auto parsed = ParseCommandLine(args);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        parsed.options.headless = true;
        parsed.options.dataDir = dir.string();
        std::string error;
        auto session = Session::Start(parsed.options, error);
        EXPECT_TRUE(session) << error;
        game::AnalyticsEventsManager::SendButtonClickedEvent("show_shop");
        // Ends the run before the file is read, so that events still held in memory are written
        // out.
        session.reset();
        std::ifstream in(dir / Session::kAnalyticsFileName);
        std::string line;
        // Looks at the first line alone. A missing or empty file makes getline fail, which counts
        // as not written.
        return std::getline(in, line) && line.find("\"show_shop\"") != std::string::npos;
    }

    ScopedLogCapture log;
    test::TempFolder temp{"services"};
    std::filesystem::path dir = temp / "data";
};

TEST_F(SessionServicesTest, EventsGoNextToTheLogUnlessTheFlagOrTheVariableSaysNo) {
    EXPECT_TRUE(EventWritten({}));
    EXPECT_TRUE(std::filesystem::exists(dir / DataDirectory::kLogFileName));

    // Without this the event of the run before would still be in the file and be taken for a new
    // one.
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(EventWritten({"--no-analytics"}));
    EXPECT_TRUE(log->Contains("Analytics are off (--no-analytics)"));

    std::filesystem::remove_all(dir);
    setenv(Session::kNoAnalyticsVariable, "1", 1);
    EXPECT_FALSE(EventWritten({}));
    // The value matters, not just the presence of the variable: "0" leaves analytics on.
    setenv(Session::kNoAnalyticsVariable, "0", 1);
    EXPECT_TRUE(EventWritten({}));
}

TEST_F(SessionServicesTest, TheTuningFileOfTheDataFolderIsWhatTheFetchReads) {
    // SetUp removed the folder, and ofstream does not create missing folders.
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // session starts.
    std::ofstream(dir / Session::kTuningFileName) << R"({"minutes_to_show_rate_us_window": 25})";
    Options options;
    options.headless = true;
    options.dataDir = dir.string();
    std::string error;
    auto session = Session::Start(options, error);
    ASSERT_TRUE(session) << error;
    game::RemoteConfigManager::SetDefaultsParameters();
    game::RemoteConfigManager::FetchDataAsync();
    // No frame loop runs here, so the test empties the main-thread queue itself before reading the
    // values.
    MainThreadQueue::Global().RunPending();
    EXPECT_EQ(game::RemoteConfigManager::GetMinutesToShowRateUsWindow(), 25);
    // The file does not name this setting, so it reads -1 and not a number from the fetch.
    EXPECT_EQ(game::RemoteConfigManager::GetIntersitialAdInterval(), -1);
}

}  // namespace
}  // namespace orc::app
