/*
 * Checks what opening a store does with backups: the file is copied before the new start writes to
 * it, the last five copies are kept, and a damaged store is replaced by the newest copy that
 * passes the check. Each simulated start saves its own number, so the number found in a copy tells
 * which start it came from. The last test reads a file without opening a store on it and expects
 * the file to stay as it was.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/StoreBackups.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace orc {
namespace {

using test::RawDatabase;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

PreferenceStoreOptions WithBackups(const TempFolder& folder) {
    PreferenceStoreOptions options;
    options.backupFolder = folder / "backups";
    return options;
}

// One start of the game: open (which backs up), write the start number, close.
void StartAndSave(const std::filesystem::path& file, const PreferenceStoreOptions& options, int start) {
    auto store = PreferenceStore::Open(file, options);
    store->SetInt("Start", start);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(store->FlushSync());
}

// Gives -1 when the row is absent, a number no start uses, so the caller's comparison fails
// instead of front() being called on an empty list.
int StartStoredIn(const std::filesystem::path& file) {
    RawDatabase raw(file);
    const auto rows = raw.Rows("SELECT value FROM prefs WHERE key = 'Start'");
    return rows.empty() ? -1 : std::stoi(rows.front());
}

TEST(StoreBackups, EachStartCopiesTheStoreBeforeWritingAndKeepsTheLastFive) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    const PreferenceStoreOptions options = WithBackups(folder);
    ScopedLogCapture log;
    StartAndSave(file, options, 0);
    EXPECT_TRUE(ListStoreBackups(options.backupFolder).empty()) << "a first start has nothing to copy";
    // Start n copies what start n-1 saved, so seven copies are made, holding 0 to 6. The two
    // oldest, 0 and 1, must be removed.
    for (int start = 1; start <= 7; ++start) {
        StartAndSave(file, options, start);
    }
    const auto backups = ListStoreBackups(options.backupFolder);
    ASSERT_EQ(backups.size(), 5u);
    // Newest first, each holding what the start before it had saved: 6, 5, 4, 3, 2.
    for (std::size_t i = 0; i < backups.size(); ++i) {
        EXPECT_EQ(StartStoredIn(backups[i]), 6 - static_cast<int>(i)) << backups[i];
        const std::string name = backups[i].filename().string();
        EXPECT_EQ(name.rfind("prefs-", 0), 0u) << name;
        EXPECT_FALSE(std::filesystem::exists(backups[i].string() + "-wal"))
            << "each copy is a file of its own";
    }
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST(StoreBackups, ADamagedStoreIsReplacedByTheNewestBackupThatPassesTheCheck) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    const PreferenceStoreOptions options = WithBackups(folder);
    // Three starts leave two copies: start 2 copied the 1 and start 3 copied the 2. The list is
    // newest first, so front() holds 2 and back() holds 1.
    StartAndSave(file, options, 1);
    StartAndSave(file, options, 2);
    StartAndSave(file, options, 3);
    auto backups = ListStoreBackups(options.backupFolder);
    ASSERT_EQ(backups.size(), 2u);
    WriteBytes(backups.front(), "not a database at all");  // the newest copy is bad too
    std::string garbage(8192, '\x5a');
    WriteBytes(file, garbage);

    ScopedLogCapture log;
    auto store = PreferenceStore::Open(file, options);
    const OpenResult& report = store->OpenReport();
    EXPECT_TRUE(report.recoveredFromDamage);
    EXPECT_EQ(report.restoredFrom, backups.back().string());
    EXPECT_NE(report.message.find("restored the backup"), std::string::npos) << report.message;
    EXPECT_EQ(store->GetInt("Start"), 1) << "the state the older, good copy holds";
    EXPECT_EQ(ReadBytes(report.movedTo), garbage) << "the damaged file is kept as it was";
    EXPECT_EQ(log->Count(LogLevel::Warning, backups.front().string()), 1) << "the bad copy is named";
    // Start 3's state is lost with the damaged file, and this start adds no copy of its own, which
    // the log must say.
    EXPECT_EQ(log->Count(LogLevel::Warning, "no backup made this start"), 1);
    EXPECT_EQ(ListStoreBackups(options.backupFolder).size(), 2u) << "a damaged store is never copied";
}

TEST(StoreBackups, WithoutAUsableBackupADamagedStoreStartsFresh) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    // Damaged before any start has made a copy, so there is nothing to restore and the store
    // begins empty.
    WriteBytes(file, std::string(4096, 'x'));
    ScopedLogCapture log;
    auto store = PreferenceStore::Open(file, WithBackups(folder));
    EXPECT_TRUE(store->OpenReport().recoveredFromDamage);
    EXPECT_EQ(store->OpenReport().restoredFrom, "");
    EXPECT_NE(store->OpenReport().message.find("no usable backup"), std::string::npos);
    EXPECT_FALSE(store->HasKey("Start"));
}

TEST(StoreRead, ReadingWritesNothing) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        RawDatabase raw(file);
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
        // 'bool' is not a type the store knows, so one row is read and the other is listed as
        // skipped.
        raw.Exec("INSERT INTO prefs VALUES ('a', 'int', 1), ('b', 'bool', 0)");
    }
    const std::string before = ReadBytes(file);
    const auto read = PrefsFile::Read(file);
    EXPECT_EQ(read.problem, PrefsFile::Problem::None) << read.reason;
    EXPECT_EQ(read.values.size(), 1u);
    EXPECT_EQ(read.skipped.size(), 1u);
    // Comparing all the bytes also catches a switch to WAL mode, which would change the file's
    // header.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    // A missing file is a problem of its own, not an empty set of values.
    EXPECT_EQ(PrefsFile::Read(folder / "missing.sqlite3").problem, PrefsFile::Problem::Unavailable);
}

}  // namespace
}  // namespace orc
