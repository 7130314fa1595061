#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PreferenceStoreOptions.h"
#include "engine/prefs/Sqlite.h"

namespace orc {

// The SQLite file behind a preference store:
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL), type one of 'int', 'float', 'string'.
// Opening checks the file and loads every row; after that the store's writer thread is its only user.
class PrefsFile {
public:
    enum class Problem {
        None,
        // Not a database, corrupt, or not shaped like a preference store: keep it, start afresh.
        Damaged,
        // Could not be reached (permissions, missing folder, locked): leave it alone.
        Unavailable,
    };

    struct OpenOutcome {
        std::unique_ptr<PrefsFile> file;  // null unless problem is None
        PrefMap values;
        std::vector<SkippedRow> skipped;
        Problem problem = Problem::None;
        std::string reason;
    };

    static OpenOutcome Open(const std::filesystem::path& path, const PreferenceStoreOptions& options);
    // Loads every row without writing anything, not even the log mode; `file` stays null. A missing
    // file is Unavailable here rather than a new store.
    static OpenOutcome Read(const std::filesystem::path& path);

    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Writes every change in one transaction; all or nothing. `durable` waits until the disk has it.
    bool Commit(const PrefChanges& changes, bool durable, std::string* error);
    // Puts earlier, not yet synced commits on the disk, so they survive a power cut.
    bool Sync(std::string* error);
    // Copies the write-ahead log back into the main file once it has grown past the limit.
    void CheckpointIfDue();

    const std::filesystem::path& Path() const { return path_; }

private:
    struct Key {};

public:
    PrefsFile(Key, std::filesystem::path path, sqlite::Connection db, const PreferenceStoreOptions& options);

private:
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);
    bool PrepareStatements(std::string* error);
    bool WriteChanges(const PrefChanges& changes, std::string* error);
    // Runs a prepared statement that returns no rows and makes it ready for the next run.
    static int StepOnce(sqlite3_stmt* statement);

    std::filesystem::path path_;
    sqlite::Connection db_;
    PreferenceStoreOptions options_;
    sqlite::Statement upsert_;
    sqlite::Statement remove_;
    sqlite::Statement clear_;
    sqlite::Statement begin_;
    sqlite::Statement commit_;
    int walPages_ = 0;
    bool unsynced_ = false;
};

}  // namespace orc
