/*
 * Runs whole headless sessions against a temporary data folder and then looks at what they left in
 * prefs.sqlite3 and its backups. The state that links one run to the next is on disk, so a test
 * prepares or edits the store, closes it, and starts a session on the same folder. The cases cover
 * a fresh start and its resume, a damaged store, a store that cannot be written, and a restart on
 * the stage map. Log lines and save notices are collected beside the session and checked as well.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/Session.h"
#include "engine/base/Log.h"
#include "engine/base/Signal.h"
#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Scenes.h"
#include "game/persistence/SaveNotices.h"
#include "game/progression/MapSagaController.h"
#include "tests/support/TempFolder.h"

namespace orc::app {
namespace {

using TempDataDir = test::TempFolder;

// One run of the program as `orcwatch --headless --seconds S --data-dir D` makes it; returns the
// scenes loaded after the splash.
std::vector<int> RunSession(const std::filesystem::path& dataDir, double seconds) {
    Options options;
    options.headless = true;
    options.seconds = seconds;
    options.dataDir = dataDir.string();
    // Without this the run would wait for the real clock on each frame and take as long as the
    // game time it plays.
    options.fast = true;
    std::string error;
    auto session = Session::Start(options, error);
    EXPECT_NE(session, nullptr) << error;
    // EXPECT_NE does not leave the function, and a function with a return value cannot use
    // ASSERT_NE, so the null session is handled by hand.
    if (!session)
        return {};
    std::vector<int> loaded;
    // Connected after Start, so scenes loaded while the session was being set up are not recorded.
    // It is declared after the session and the vector its lambda writes to, and is therefore
    // destroyed before both.
    ScopedConnection watch =
        session->world().scenes().SceneLoaded().Connect([&](int index) { loaded.push_back(index); });
    EXPECT_EQ(RunHeadless(*session, [](const std::string&) {}), 0);
    EXPECT_EQ(session->world().scenes().ActiveSceneName(), "Game");
    return loaded;
}

TEST(HeadlessSessionTest, AFreshDataFolderReachesTheGameSceneAndTheNextRunResumesIt) {
    ScopedLogCapture log;
    TempDataDir dir;
    const auto prefsFile = dir.Path() / "prefs.sqlite3";

    // The list must match exactly: an extra load, a repeated one or another order fails as well.
    // The session is gone when RunSession returns, so the store opened below sees what the
    // finished run left on disk.
    EXPECT_EQ(RunSession(dir.Path(), 10.0), (std::vector<int>{1, 3}));
    {
        // The inner scope closes this store before the second run opens the same file.
        auto store = PreferenceStore::Open(prefsFile);
        EXPECT_EQ(store->GetString("PlayerPrefsVer"), "0.6");
        EXPECT_EQ(store->GetInt("FirstLoad"), 1);
        EXPECT_EQ(store->GetInt("ActiveLevel"), 1);
        // The default of -1 tells a stored 0 from a key that was never written; with a default of
        // 0 a missing key would pass.
        EXPECT_EQ(store->GetInt("CurrentLevel", -1), 0);
        EXPECT_EQ(store->GetInt("DifficultyLevel", -1), 0);
        EXPECT_EQ(store->GetInt("BetaPanelShown"), 1);
        EXPECT_EQ(
            store->GetString("GameResources"),
            R"({"Gold":{"resourceType":0,"resourceAmount":200},"Wood":{"resourceType":1,"resourceAmount":450},)"
            R"("Stone":{"resourceType":2,"resourceAmount":120},"Crystals":{"resourceType":3,"resourceAmount":5}})");
        EXPECT_TRUE(store->HasKey("QuitDate"));
        // What the player would have earned and where they went next, as a later build would save it.
        store->SetString(
            "GameResources",
            R"({"Gold":{"resourceType":0,"resourceAmount":777},"Wood":{"resourceType":1,"resourceAmount":1},)"
            R"("Stone":{"resourceType":2,"resourceAmount":2},"Crystals":{"resourceType":3,"resourceAmount":3}})");
        store->SetInt("CurrentLevel", 1);
        store->SetInt("Level2StartupDone", 1);  // played before, so no first-start wood and stone
        // The edits must be on disk before the next session reads the file; if they are not, going
        // on would prove nothing.
        ASSERT_TRUE(store->FlushSync());
    }

    // Level 1 and the odd amounts 777, 1, 2 and 3 differ from what a first start writes (level 0;
    // 200, 450, 120 and 5), so finding them again below shows the second run resumed and did not
    // begin anew.
    EXPECT_EQ(RunSession(dir.Path(), 5.0), (std::vector<int>{1, 3}));
    auto store = PreferenceStore::Open(prefsFile);
    EXPECT_EQ(store->GetString("PlayerPrefsVer"), "0.6");
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), 1);
    EXPECT_EQ(
        store->GetString("GameResources"),
        R"({"Gold":{"resourceType":0,"resourceAmount":777},"Wood":{"resourceType":1,"resourceAmount":1},)"
        R"("Stone":{"resourceType":2,"resourceAmount":2},"Crystals":{"resourceType":3,"resourceAmount":3}})");
    // The capture was opened before the first run, so these counts cover both runs.
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST(HeadlessSessionTest, ADamagedSaveIsRestoredFromTheNewestBackupAndThePlayerIsTold) {
    ScopedLogCapture log;
    TempDataDir dir;
    const auto prefsFile = dir.Path() / "prefs.sqlite3";
    RunSession(dir.Path(), 5.0);
    RunSession(dir.Path(), 5.0);  // starts from a save: the first backup
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "backups"),
                            std::filesystem::directory_iterator()),
              1);
    {
        // An SQLite file begins with a fixed header text. Truncating the store and filling it with
        // 4096 letters x removes that too, so nothing of the old save can be read from the file
        // itself. The scope closes the stream, and so writes the bytes, before the session starts.
        std::ofstream damage(prefsFile, std::ios::binary | std::ios::trunc);
        damage << std::string(4096, 'x');
    }
    // Notices are kept outside the session, so those of earlier runs in this process are dropped
    // first. The count of one further down then belongs to this start alone.
    game::SaveNotices::TakeAll();
    Options options;
    options.headless = true;
    options.dataDir = dir.Path().string();
    std::string error;
    auto session = Session::Start(options, error);
    ASSERT_NE(session, nullptr) << error;
    EXPECT_NE(Prefs().OpenReport().restoredFrom, "");
    EXPECT_EQ(Prefs().GetString("PlayerPrefsVer"), "0.6");
    EXPECT_EQ(Prefs().GetInt("FirstLoad"), 1) << "the kingdom of the backup, not a new game";
    const auto notices = game::SaveNotices::TakeAll();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("replaced by the backup"), std::string::npos) << notices[0];
    std::string failure;
    EXPECT_TRUE(session->Close(&failure)) << failure;
}

TEST(HeadlessSessionTest, ARunWhoseSaveCannotBeWrittenSaysSoWhenItCloses) {
    ScopedLogCapture log;
    TempDataDir dir;
    // A folder stands where the database file belongs, and it has an entry of its own so that it
    // cannot be removed as an empty folder could.
    std::filesystem::create_directories(dir.Path() / "prefs.sqlite3" / "in-the-way");
    Options options;
    options.headless = true;
    options.seconds = 4.0;
    options.dataDir = dir.Path().string();
    std::string error;
    auto session = Session::Start(options, error);
    ASSERT_NE(session, nullptr) << error;
    // Playing without a working store is not an error of the run: it still returns 0, and the
    // failure is reported by Close.
    EXPECT_EQ(RunHeadless(*session, [](const std::string&) {}), 0);
    std::string failure;
    EXPECT_FALSE(session->Close(&failure)) << "a run that kept nothing must not end as a good one";
    EXPECT_NE(failure, "");
}

// A run that ended on the map (level 1 won, "next" pressed) starts again on the map: its stages,
// its camera and its figures, not an empty scene.
TEST(HeadlessSessionTest, ARestartAfterAWonLevelOpensTheStageMap) {
    ScopedLogCapture log;
    TempDataDir dir;
    std::filesystem::create_directories(dir.Path());
    {
        // Writes the save by hand, in a scope of its own so that the store is closed before the
        // session opens it.
        auto store = PreferenceStore::Open(dir.Path() / "prefs.sqlite3");
        store->SetString("PlayerPrefsVer", "0.6");
        store->SetInt("FirstLoad", 1);
        store->SetInt("NextLevelToBeat", 1);
        // Level 1 of the Normal difficulty has a result of 3, and the other two difficulties have
        // none. This is what makes level 2 the next one.
        store->SetString("LevelsResultsData", R"({"levelsData":{"Normal":{"1":3},"Epic":{},"Heroic":{}}})");
        ASSERT_TRUE(store->FlushSync());
    }
    Options options;
    options.headless = true;
    options.seconds = 5.0;  // past the splash
    options.dataDir = dir.Path().string();
    options.fast = true;
    std::string error;
    auto session = Session::Start(options, error);
    ASSERT_NE(session, nullptr) << error;
    EXPECT_EQ(RunHeadless(*session, [](const std::string&) {}), 0);
    World& world = session->world();
    EXPECT_EQ(world.scenes().ActiveSceneBuildIndex(), game::Scenes::StageMap);
    EXPECT_NE(Camera::Main(world), nullptr);
    const game::MapSagaController* map = world.FindFirst<game::MapSagaController>();
    ASSERT_NE(map, nullptr);
    // Guards the indexes 1 and 2 used below. Stages are looked up by level number here: index 2
    // carries the label "Level 2".
    ASSERT_GE(map->Stages().size(), 3u);
    EXPECT_TRUE(map->Stages()[1]->ShowsArmy());
    EXPECT_EQ(map->Stages()[2]->GetLevelTagUI()->LevelText()->GetText(), "Level 2");
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace orc::app
