/*
 * Runs the start-up check of the preference store against real SQLite files whose rows are written
 * by hand. The fixture keeps a raw connection for preparing rows, and Open() drops it before the
 * store opens the same file, so a test writes its rows first and opens afterwards. The cases lead
 * to three outcomes: a store of another version is copied aside and started fresh, a damaged
 * version row is backed up while the rest of the save stays, and an empty or matching store passes
 * without a copy or a log entry. Active keys and pending notices are static state, so the fixture
 * clears them before a test.
 */
#include "game/persistence/StoreVersion.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveNotices.h"
#include "game/persistence/SavedRecords.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace orc::game {
namespace {

using orc::test::RawDatabase;
using orc::test::TempFolder;

constexpr std::string_view kVersion = "0.6";

// A store file as an earlier run left it, opened the way the game opens it.
class StoreOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefsWrapper::ForgetActiveKeys();
        SaveNotices::TakeAll();
        raw = std::make_unique<RawDatabase>(file);
        raw->Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
        // Two ordinary rows and no version row: a test adds the version it needs, and CurrentLevel
        // = 2 is the value that later tells a kept save from an erased one.
        raw->Exec(
            "INSERT INTO prefs VALUES ('GameResources', 'string', '{\"Gold\":{}}'), ('CurrentLevel', 'int', "
            "2)");
    }
    void TearDown() override { SaveNotices::TakeAll(); }

    // Closes the raw connection before the store opens the file, so raw is null afterwards and a
    // test can't add rows through it any more.
    PreferenceStore& Open() {
        raw.reset();
        scope.emplace(PreferenceStore::Open(file));
        return **scope;
    }
    std::vector<std::filesystem::path> CopiesAside() const {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            // rfind with position 0 matches at the start of the name alone, so
            // "prefs.sqlite3.v0.5-..." counts as a copy while "prefs.sqlite3" itself does not.
            if (entry.path().filename().string().rfind("prefs.sqlite3.v", 0) == 0)
                copies.push_back(entry.path());
        }
        return copies;
    }

    // The declaration order matters: file is built from folder, and since members are destroyed in
    // reverse, scope and raw let go of the database before folder goes.
    TempFolder folder;
    std::filesystem::path file = folder / "prefs.sqlite3";
    std::unique_ptr<RawDatabase> raw;
    ScopedLogCapture log;
    std::optional<ScopedPreferenceStore> scope;
};

TEST_F(StoreOnDisk, AnotherVersionIsCopiedWholeBeforeTheStoreStartsFreshAndThePlayerIsTold) {
    struct Case {
        const char* versionRow;  // the row's SQL values, or null for none
        const char* copyLabel;
        const char* logged;
    };
    for (const Case& c : {Case{"'string', '0.5'", "v0.5-", "written by store version 0.5"},
                          Case{nullptr, "vnone-", "it has no \"PlayerPrefsVer\" key"}}) {
        SCOPED_TRACE(c.copyLabel);
        // Both cases run inside one fixture, so the clean start is repeated by hand. The store is
        // closed before its folder is removed, and the log is emptied because the counts below
        // expect exactly one entry.
        TearDown();
        scope.reset();
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        log->Clear();
        SetUp();
        // The row text is spliced into the statement, so the first case becomes VALUES
        // ('PlayerPrefsVer', 'string', '0.5'). The second case inserts nothing, which leaves a
        // filled store without a version.
        if (c.versionRow != nullptr)
            raw->Exec(std::string("INSERT INTO prefs VALUES ('PlayerPrefsVer', ") + c.versionRow + ")");
        PreferenceStore& store = Open();
        StoreVersion::Check(kVersion);

        EXPECT_EQ(store.GetString("PlayerPrefsVer"), "0.6");
        EXPECT_FALSE(store.HasKey("CurrentLevel"));
        const auto copies = CopiesAside();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_NE(copies[0].filename().string().find(c.copyLabel), std::string::npos) << copies[0];
        RawDatabase copy(copies[0]);
        EXPECT_EQ(copy.Rows("SELECT value FROM prefs WHERE key = 'CurrentLevel'"),
                  std::vector<std::string>{"2"})
            << "the copy holds the whole old save";
        EXPECT_EQ(log->Count(LogLevel::Error, c.logged), 1);
        // The log has to name the full path of the copy, while the player's notice further down is
        // checked for the file name alone.
        EXPECT_EQ(log->Count(LogLevel::Error, copies[0].string()), 1);
        const auto notices = SaveNotices::TakeAll();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(copies[0].filename().string()), std::string::npos) << notices[0];
    }
}

TEST_F(StoreOnDisk, ADamagedVersionRowIsADamagedRecordAndTheSaveIsKept) {
    struct Case {
        const char* versionRow;
        const char* backup;  // what the backup key holds afterwards
    };
    // Five ways for the row to be damaged: an int type, a control character inside the text, an
    // empty text, a blob stored under type 'string', and a type name the store does not read. The
    // escape \x01 ends before "garbage" because g is not a hexadecimal digit.
    for (const Case& c :
         {Case{"'int', 6", ""}, Case{"'string', '0.6\x01garbage'", "0.6\x01garbage"},
          Case{"'string', ''", ""}, Case{"'string', x'302e36'", "type 'string', value X'302E36'"},
          Case{"'version', '0.6'", "type 'version', value 0.6"}}) {
        SCOPED_TRACE(c.versionRow);
        scope.reset();
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        log->Clear();
        SetUp();
        raw->Exec(std::string("INSERT INTO prefs VALUES ('PlayerPrefsVer', ") + c.versionRow + ")");
        PreferenceStore& store = Open();
        // Rows that could not be read on opening are handed over before the version check, which
        // then finds no usable version but must not take the store for one of another version. The
        // last two cases expect the "type ..., value ..." wording that this call also produces in
        // the skipped-rows test below.
        SavedRecords::KeepSkippedRows(store.OpenReport().skipped);
        StoreVersion::Check(kVersion);

        EXPECT_EQ(store.GetString("PlayerPrefsVer"), "0.6");
        EXPECT_EQ(store.GetInt("CurrentLevel"), 2) << "nothing else is erased";
        EXPECT_TRUE(CopiesAside().empty());
        EXPECT_TRUE(store.HasKey("PlayerPrefsVer.unreadable"));
        // Where the table gives no backup text, the test is content that the backup key exists and
        // does not compare what it holds.
        if (*c.backup != '\0') {
            EXPECT_EQ(store.GetString("PlayerPrefsVer.unreadable"), c.backup);
        }
        // A damaged row is worth a warning but no error and no notice to the player, unlike a
        // store of another version.
        EXPECT_GE(log->Count(LogLevel::Warning, "\"PlayerPrefsVer\""), 1);
        EXPECT_EQ(log->Count(LogLevel::Error), 0);
        EXPECT_TRUE(SaveNotices::Empty());
    }
}

TEST_F(StoreOnDisk, AFirstStartAndTheRightVersionChangeNothing) {
    // With the rows deleted the store is empty, which counts as a first start: the check writes
    // the version and makes no copy. The second check then meets the matching version and has to
    // leave CurrentLevel at the 3 set in between.
    raw->Exec("DELETE FROM prefs");
    PreferenceStore& store = Open();
    StoreVersion::Check(kVersion);
    EXPECT_EQ(store.GetString("PlayerPrefsVer"), "0.6");
    store.SetInt("CurrentLevel", 3);
    StoreVersion::Check(kVersion);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 3);
    EXPECT_TRUE(CopiesAside().empty());
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(StoreOnDisk, SkippedRowsAreKeptUnderTheirBackupKeyOnceAndAStartupKeyCountsAsDone) {
    // Three rows the store cannot read next to a good version: two of type 'bool' and one blob
    // under type 'string'. Level1StartupDoneX differs from a start-up key by its last letter
    // alone, to show that a matching beginning is not enough.
    raw->Exec(
        "INSERT INTO prefs VALUES ('PlayerPrefsVer', 'string', '0.6'), ('Level1StartupDone', 'bool', 1), "
        "('Inventory', 'string', x'deadbeef'), ('Level1StartupDoneX', 'bool', 1)");
    PreferenceStore& store = Open();
    SavedRecords::KeepSkippedRows(store.OpenReport().skipped);
    EXPECT_EQ(store.GetString("Inventory.unreadable"), "type 'string', value X'DEADBEEF'");
    EXPECT_EQ(store.GetString("Level1StartupDone.unreadable"), "type 'bool', value 1");
    EXPECT_EQ(store.GetInt("Level1StartupDone"), 1) << "the level's first start is not run again";
    EXPECT_FALSE(store.HasKey("Level1StartupDoneX")) << "only a real start-up key counts as done";
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"Inventory\" cannot be read"), 1);

    // Every pass through the loading scene hands the same rows over again: kept once, said once.
    log->Clear();
    // The open report still lists the same rows, so the second pass has to notice that the backup
    // is already there instead of adding a numbered one.
    SavedRecords::KeepSkippedRows(store.OpenReport().skipped);
    EXPECT_FALSE(store.HasKey("Inventory.unreadable.2"));
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    // The flush comes first because the check below reads the file through a connection of its
    // own. The row must have changed on disk from 'bool' to 'int', or the next start would skip it
    // again.
    ASSERT_TRUE(store.FlushSync());
    RawDatabase after(file);
    EXPECT_EQ(after.Rows("SELECT type FROM prefs WHERE key = 'Level1StartupDone'"),
              std::vector<std::string>{"int"});
}

}  // namespace
}  // namespace orc::game
