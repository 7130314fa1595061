// The game killed at random moments (SIGKILL: no handler, no final save) must leave a save that
// opens, passes SQLite's integrity check and reads record by record, and that has lost at most
// what the last save period earned.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "app/headless/AutoplayShellWindows.h"
#include "app/headless/Session.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/StoreBackups.h"
#include "game/buildings/BuildingSaveData.h"
#include "game/core/GameResourceJSON.h"
#include "game/core/GlobalControl.h"
#include "game/persistence/JsonDateTime.h"
#include "game/persistence/LevelsResultsData.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace orc::app {
namespace {

using orc::test::TempFolder;

constexpr int kCycles = 30;
constexpr double kFrameSeconds = 1.0 / 60.0;
// How much faster than real time the child plays: enough saves per run, yet each commit lands
// within a few frames, as it would for a player.
constexpr auto kRealTimePerFrame = std::chrono::microseconds(2000);
// What a kill may cost beyond the save period: the frames a commit takes to reach the disk.
constexpr float kCommitSlackSeconds = 1.0f;

// The child: the game as `orcwatch --headless` runs it, writing to `progress` how many seconds of
// play the hub has counted in memory (what a kill would lose unless saved). Never returns.
[[noreturn]] void RunChild(const std::filesystem::path& dataDir, int progress, std::uint64_t seed) {
    Options options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.seed = seed;
    std::string error;
    auto session = Session::Start(options, error);
    if (!session)
        _exit(3);
    double hubSince = -1;
    for (long long frame = 0;; ++frame) {
        session->world().Step(kFrameSeconds);
        // As the headless runner does: nobody is there to close the beta panel of a first start.
        DismissClockStoppingWindows();
        const double now = session->world().time().time;
        if (hubSince < 0 && game::GlobalControl::HasInstance())
            hubSince = now;
        if (hubSince >= 0 && frame % 6 == 0) {
            const float played = static_cast<float>(now - hubSince);
            if (write(progress, &played, sizeof played) != static_cast<ssize_t>(sizeof played))
                _exit(4);
        }
        std::this_thread::sleep_for(kRealTimePerFrame);
    }
}

// The last progress the child reported before it died; -1 when it reported none.
float LastReported(int progress) {
    float last = -1;
    float value = 0;
    while (read(progress, &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        last = value;
    return last;
}

// Everything the game would read at its next start, read the way it would; a failure names what.
void ExpectTheSaveReadsWhole(const std::filesystem::path& prefs, float* gameTime) {
    std::string why;
    ASSERT_TRUE(StorePassesIntegrityCheck(prefs, &why)) << why;
    const PrefsFile::OpenOutcome read = PrefsFile::Read(prefs);
    ASSERT_EQ(read.problem, PrefsFile::Problem::None) << read.reason;
    EXPECT_TRUE(read.skipped.empty()) << read.skipped.front().key;
    for (const auto& [key, value] : read.values) {
        EXPECT_EQ(key.find(".unreadable"), std::string::npos) << key << " was set aside";
        const std::string* text = std::get_if<std::string>(&value);
        if (key == "GameResources") {
            ASSERT_NE(text, nullptr);
            std::string error;
            const auto wallet = game::ReadGameResourcesText(*text, &error);
            ASSERT_TRUE(wallet.has_value()) << error;
            EXPECT_TRUE(wallet->ignored.empty() && wallet->MissingKinds().empty()) << *text;
        } else if (key.rfind("BuildingDataLevel", 0) == 0) {
            ASSERT_NE(text, nullptr);
            EXPECT_FALSE(game::BuildingSaveCollection::FromJson(*text).damage) << *text;
        } else if (key == "LevelsResultsData") {
            ASSERT_NE(text, nullptr);
            EXPECT_FALSE(game::LevelsResultsData::FromJson(*text).damage) << *text;
        } else if (key == "FreeChestDate" || key == "AdChestDate" || key == "QuitDate") {
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(game::JsonDateTime::Read(*text).has_value()) << key << ": " << *text;
        }
    }
    const auto found = read.values.find("GameTime");
    *gameTime = found == read.values.end() ? 0.0f : std::get<float>(found->second);
}

TEST(StoreCrashTest, KilledAtRandomMomentsTheSaveStaysWholeAndLosesAtMostOneSavePeriod) {
    TempFolder folder;
    const std::filesystem::path prefs = folder / "prefs.sqlite3";
    std::ofstream(folder / "remote_config.json") << R"({"minutes_to_show_rate_us_window": 100000})";
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> lifeMs(100, 1400);
    float saved = 0.0f;  // GameTime as the last run left it on disk
    int runsThatPlayed = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            // The game's own log lines would drown the test's.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            RunChild(folder.Path(), pipeEnds[1], static_cast<std::uint64_t>(cycle));
        }
        close(pipeEnds[1]);
        // Half the kills fall anywhere from the start on (start-up, backup, version check, loading),
        // half while the game is being played, however slowly a busy machine starts it.
        if (cycle % 2 == 1) {
            pollfd ready{pipeEnds[0], POLLIN, 0};
            poll(&ready, 1, 10'000);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << WEXITSTATUS(status);
        const float played = LastReported(pipeEnds[0]);
        close(pipeEnds[0]);

        float now = 0.0f;
        ExpectTheSaveReadsWhole(prefs, &now);
        EXPECT_GE(now, saved) << "a kill never takes back what an earlier run saved";
        if (played >= 0) {
            ++runsThatPlayed;
            const float reached = saved + played;
            EXPECT_GE(now, reached - game::GlobalControl::kSaveGameIntervalSeconds - kCommitSlackSeconds)
                << "the run reached " << reached << " s of play";
            EXPECT_LE(now, reached + kCommitSlackSeconds);
        }
        saved = now;
        EXPECT_LE(ListStoreBackups(folder / "backups").size(), 5u);
        std::error_code none;
        const auto files = std::distance(std::filesystem::directory_iterator(folder / "backups", none),
                                         std::filesystem::directory_iterator());
        EXPECT_LE(files, 5 + 3) << "at most the unfinished copy of the run just killed lies beside the five";
    }
    EXPECT_GE(runsThatPlayed, kCycles / 2) << "most runs must reach the game, or the test proves little";
    EXPECT_GT(saved, 0.0f);
    RecordProperty("SecondsOfPlaySaved", std::to_string(saved));
    RecordProperty("RunsThatPlayed", runsThatPlayed);
}

}  // namespace
}  // namespace orc::app
