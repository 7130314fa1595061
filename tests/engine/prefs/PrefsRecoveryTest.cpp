/*
 * Covers opening a store on a file that is damaged, unusable or partly unreadable, and saving
 * while another connection holds the lock. A damaged file is moved aside together with its log and
 * a fresh store takes its place, while a path that is merely unusable is left alone and the store
 * runs in memory. Single bad rows are skipped but stay in the file. A failed commit keeps its
 * changes for the next flush. The log output is checked as well, so each capture is set up before
 * the store it watches is opened.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace orc {
namespace {

using test::RawDatabase;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// One kind of damage. `make` must leave a file at the given path, and `withLog` must match whether
// it leaves a non-empty log, which the test asserts before it opens the store.
struct DamageCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    // Searched for as plain text in the report's message, so it must match the wording exactly.
    const char* reasonPart;
    bool withLog;  // a write-ahead log lies beside the file
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamageCase. Without it, a failure would print the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

void MakeGarbage(const std::filesystem::path& file) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) {
        // A fixed pattern, so each run damages the file alike. The first byte is 13, while a
        // SQLite file begins with the letter 'S'.
        bytes += static_cast<char>((i * 7919 + 13) % 251);
    }
    WriteBytes(file, bytes);
    WriteBytes(file.string() + "-wal", "leftover log bytes");
}

// Its table exists only in the log beside it, as a program killed before a checkpoint leaves it.
void MakeUnrelatedDatabase(const std::filesystem::path& file) {
    RawDatabase raw(file);
    raw.Exec("PRAGMA journal_mode=WAL");
    // Must be set before the connection closes: the last one to close normally copies the log into
    // the main file and deletes it.
    raw.KeepLogOnClose();
    raw.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 10)");
}

// A prefs table that lacks the type column. It is a sound SQLite file, so only a check of the
// columns can reject it.
void MakeWrongColumns(const std::filesystem::path& file) {
    RawDatabase raw(file);
    raw.Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('CurrentLevel', "
        "'3')");
}

void MakeCorruptPages(const std::filesystem::path& file) {
    {
        RawDatabase raw(file);
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
        // One transaction for all 200 inserts spares a commit per row.
        raw.Exec("BEGIN");
        for (int i = 0; i < 200; ++i) {
            raw.Exec("INSERT INTO prefs VALUES('key" + std::to_string(i) + "', 'string', '" +
                     std::string(500, 'v') + "')");
        }
        raw.Exec("COMMIT");
    }
    // Read only after the block above has closed the connection, so the rows are all in the file.
    std::string bytes = ReadBytes(file);
    // With 4096-byte pages this overwrites pages 3 to 6, bytes 8192 to 24575. The 200 rows of 500
    // characters take about 100,000 bytes, so the range lies inside the file. Page 1, with the
    // header and the start of the schema, stays intact, so the file still looks like a database.
    for (std::size_t i = 4096 * 2; i < 4096 * 6 && i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    }
    WriteBytes(file, bytes);
}

class DamagedStoreFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoreFile, IsMovedAsideUntouchedLoggedAndReplacedByAFreshStore) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    GetParam().make(file);
    const std::string original = ReadBytes(file);
    const std::string originalLog = ReadBytes(file.string() + "-wal");
    // Checks the test case itself: a generator that left no log would make the later log
    // comparison pointless.
    ASSERT_EQ(!originalLog.empty(), GetParam().withLog);

    ScopedLogCapture log;
    {
        auto store = PreferenceStore::Open(file);
        const OpenResult& report = store->OpenReport();
        ASSERT_TRUE(report.recoveredFromDamage) << report.message;
        EXPECT_TRUE(report.persistent);
        EXPECT_FALSE(store->HasKey("CurrentLevel"));
        // regex_match has to cover the whole path, so nothing may follow the two groups of eight
        // and six digits.
        EXPECT_TRUE(
            std::regex_match(report.movedTo, std::regex(".*/prefs\\.sqlite3\\.damaged-\\d{8}-\\d{6}")))
            << report.movedTo;
        EXPECT_EQ(ReadBytes(report.movedTo), original) << "the damaged file must be kept byte for byte";
        // SQLite finds a log by the file's name plus "-wal". Left behind, the old log would lie
        // beside the fresh store and no longer belong to the damaged file.
        if (GetParam().withLog) {
            EXPECT_EQ(ReadBytes(report.movedTo + "-wal"), originalLog) << "its log must travel with it";
        }
        EXPECT_NE(report.message.find(GetParam().reasonPart), std::string::npos) << report.message;

        // ASSERT, because the next line takes the first entry and needs one to exist.
        ASSERT_EQ(log->Count(LogLevel::Error), 1);
        const std::string line = log->Entries().front().text;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(report.movedTo), std::string::npos) << line;

        // Saved by the destructor. The reopen below then shows that the fresh file is sound and is
        // not moved aside again.
        store->SetInt("CurrentLevel", 1);
    }
    auto reopened = PreferenceStore::Open(file);
    EXPECT_FALSE(reopened->OpenReport().recoveredFromDamage) << reopened->OpenReport().message;
    EXPECT_EQ(reopened->GetInt("CurrentLevel"), 1);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreFile,
                         ::testing::Values(DamageCase{"Garbage", &MakeGarbage, "not a database", true},
                                           DamageCase{"UnrelatedDatabase", &MakeUnrelatedDatabase,
                                                      "without a prefs table (tables: scores)", true},
                                           DamageCase{"WrongColumns", &MakeWrongColumns,
                                                      "columns (key PRIMARY KEY, value)", false},
                                           DamageCase{"CorruptPages", &MakeCorruptPages, "malformed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStoreFileNames, ASecondDamageInTheSameSecondGetsItsOwnName) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    ScopedLogCapture log;
    WriteBytes(file, std::string(2000, 'x'));
    // The store is a temporary that closes at the end of this statement, after the path has been
    // copied out, so the file can be overwritten next.
    const std::string first = PreferenceStore::Open(file)->OpenReport().movedTo;
    WriteBytes(file, std::string(2000, 'y'));
    const std::string second = PreferenceStore::Open(file)->OpenReport().movedTo;
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // If the clock moves on a second between the two opens, the names differ anyway and the test
    // still passes.
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadBytes(first), std::string(2000, 'x'));
    EXPECT_EQ(ReadBytes(second), std::string(2000, 'y'));
}

TEST(UnusableStoreFile, IsLeftAloneAndTheStoreRunsInMemory) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    std::filesystem::create_directory(file);  // something in the way that is not damage
    // Makes the directory non-empty, so the check at the end would notice if its contents had been
    // removed or moved.
    std::filesystem::create_directory(file / "inside");
    ScopedLogCapture log;
    auto store = PreferenceStore::Open(file);
    EXPECT_FALSE(store->OpenReport().persistent);
    EXPECT_FALSE(store->OpenReport().recoveredFromDamage);
    EXPECT_EQ(log->Count(LogLevel::Error, file.string()), 1);
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_FALSE(store->FlushSync()) << "nothing is saved, and the caller must hear it";
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
}

TEST(StoreRows, UnreadableRowsAreSkippedWithAWarningAndKeptInTheFile) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    {
        RawDatabase raw(file);
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
        // The value column converts nothing, so 2 is stored as an integer even for a float row and
        // must still be accepted. 4294967296 is 2^32, which would become 0 if cut to 32 bits, so
        // it is refused. The reverse mix, 2.5 in an int row, is refused rather than rounded.
        raw.Exec(
            "INSERT INTO prefs VALUES"
            "('goodInt', 'int', 5), ('goodFloat', 'float', 1.5), ('wholeFloat', 'float', 2),"
            "('goodText', 'string', 'hi'),"
            "('badType', 'bool', 1), ('intAsText', 'int', 'abc'), ('intTooBig', 'int', 4294967296),"
            "('intAsReal', 'int', 2.5), ('floatAsText', 'float', 'x'), ('textAsBlob', 'string', x'00ff')");
    }
    ScopedLogCapture log;
    {
        auto store = PreferenceStore::Open(file);
        const OpenResult& report = store->OpenReport();
        EXPECT_FALSE(report.recoveredFromDamage);
        EXPECT_EQ(report.skippedRows, 6);
        EXPECT_EQ(store->GetInt("goodInt"), 5);
        EXPECT_EQ(store->GetFloat("goodFloat"), 1.5f);
        EXPECT_EQ(store->GetFloat("wholeFloat"), 2.0f);
        EXPECT_EQ(store->GetString("goodText"), "hi");
        for (const char* bad :
             {"badType", "intAsText", "intTooBig", "intAsReal", "floatAsText", "textAsBlob"}) {
            EXPECT_FALSE(store->HasKey(bad)) << bad;
            // The quotes around the key keep it from matching as part of a longer word.
            EXPECT_EQ(log->Count(LogLevel::Warning, "\"" + std::string(bad) + "\""), 1) << bad;
        }
        EXPECT_TRUE(log->Contains("unknown type 'bool'"));
        EXPECT_EQ(log->Count(LogLevel::Error), 0);

        store->SetInt("goodInt", 6);
        store->SetInt("intAsText", 7);  // writing a skipped key replaces its bad row
    }
    RawDatabase raw(file);
    EXPECT_EQ(raw.Rows("SELECT count(*) FROM prefs WHERE key IN ('badType', 'intTooBig', 'textAsBlob')"),
              std::vector<std::string>{"3"})
        << "rows the game never touched are not silently deleted";
    EXPECT_EQ(raw.Rows("SELECT type, value FROM prefs WHERE key = 'intAsText'"),
              std::vector<std::string>{"int|7"});
}

TEST(StoreCommit, AFailedCommitIsLoggedAndItsChangesSavedByTheNextFlush) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    PreferenceStoreOptions options;
    // With no busy timeout a locked database fails at once, so the 41 failing commits below take
    // no waiting time.
    options.busyTimeout = std::chrono::milliseconds(0);
    ScopedLogCapture log;
    {
        auto store = PreferenceStore::Open(file, options);
        store->SetInt("kept", 1);
        ASSERT_TRUE(store->FlushSync());

        RawDatabase other(file);
        // IMMEDIATE takes the write lock now; a plain BEGIN would take it only at the first write.
        other.Exec("BEGIN IMMEDIATE");  // another program holds the write lock
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        // Deletions must outlive a failed commit too: "kept" is missing from the rows expected at
        // the end.
        store->DeleteKey("kept");
        store->Flush();
        EXPECT_FALSE(store->WaitUntilWritten());
        EXPECT_EQ(log->Count(LogLevel::Error, file.string()), 1);
        EXPECT_TRUE(log->Contains("kept and saved with the next flush"));

        EXPECT_NE(store->SaveFailure(), "");

        store->SetInt("b", 3);  // newer than the failed batch, must win
        store->SetInt("c", 4);
        // These 40 failures and the first one make the 41 that the recovery message counts.
        for (int retry = 0; retry < 40; ++retry) {
            store->Flush();
            EXPECT_FALSE(store->WaitUntilWritten());
        }
        EXPECT_EQ(log->Count(LogLevel::Error, file.string()), 1)
            << "a failing save is reported once, not per retry";

        other.Exec("ROLLBACK");
        store->Flush();  // no new changes, yet the failed ones are retried
        EXPECT_TRUE(store->WaitUntilWritten());
        EXPECT_TRUE(log->Contains("saving works again after 41 failure(s)"));
        EXPECT_EQ(store->SaveFailure(), "");
        // "a" comes from the failed batch, "b" has its newer value 3 instead of 2, and "c" was
        // added while saving failed.
        EXPECT_EQ(other.Rows("SELECT key, value FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"a|1", "b|3", "c|4"}));
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
}

TEST(StoreCommit, AFailureThatLastsIsReportedAgainOncePerInterval) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    PreferenceStoreOptions options;
    options.busyTimeout = std::chrono::milliseconds(0);
    // With an interval of zero each failure is due for a report, so the third one is logged with
    // its count.
    options.failureReportInterval = std::chrono::milliseconds(0);
    ScopedLogCapture log;
    auto store = PreferenceStore::Open(file, options);
    RawDatabase other(file);
    other.Exec("BEGIN IMMEDIATE");
    for (int retry = 0; retry < 3; ++retry) {
        store->SetInt("a", retry);
        store->Flush();
        EXPECT_FALSE(store->WaitUntilWritten());
    }
    EXPECT_EQ(log->Count(LogLevel::Error, "failure 3 in a row"), 1);
    // Locals are destroyed in reverse order, so `store` closes after `other`. Releasing the lock
    // lets it save the pending value then.
    other.Exec("ROLLBACK");
}

TEST(StoreRows, SkippedRowsAreReportedWithWhatTheyHeld) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    {
        RawDatabase raw(file);
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
        raw.Exec(
            "INSERT INTO prefs VALUES ('blob', 'string', x'00ff'), ('odd', 'bool', 'yes'), ('ok', 'int', 1)");
    }
    ScopedLogCapture log;
    auto store = PreferenceStore::Open(file);
    const std::vector<SkippedRow>& skipped = store->OpenReport().skipped;
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0].key, "blob");
    EXPECT_EQ(skipped[0].type, "string");
    // A blob is reported as an SQL literal, so bytes that cannot be printed, such as 00 and FF,
    // stay readable. Text, as in the next row, is given as it is.
    EXPECT_EQ(skipped[0].value, "X'00FF'");
    EXPECT_EQ(skipped[1].key, "odd");
    EXPECT_EQ(skipped[1].value, "yes");
    EXPECT_EQ(skipped[1].why, "unknown type 'bool'");
}

}  // namespace
}  // namespace orc
