#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace orc {

// Copies a store file, with whatever its write-ahead log holds, to `to` through SQLite's backup
// API, so the copy is one consistent state even while the store is in use. `to` is replaced.
bool CopyStoreFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error);

// Copies `file` beside itself as "<file>.<label>-YYYYMMDD-HHMMSS" ("-2" and so on when taken), so a
// store about to be emptied is kept whole. Returns the copy, or empty with `error` set.
std::filesystem::path CopyStoreAside(const std::filesystem::path& file, const std::string& label,
                                     std::chrono::system_clock::time_point now, std::string* error);

// True when the file opens as a store and SQLite's full integrity check finds nothing; `why` otherwise.
bool StorePassesIntegrityCheck(const std::filesystem::path& file, std::string* why);

struct StoreBackupResult {
    bool made = false;
    std::filesystem::path file;
    // Why no copy was made (empty when there was simply no store yet).
    std::string error;
};

// Copies `store` into `folder` as "prefs-YYYYMMDD-HHMMSS.sqlite3" (local time, "-2" and so on when
// taken) and deletes the oldest copies beyond `keep`. A store that fails the integrity check is not
// copied, so damage never pushes a good copy out.
StoreBackupResult BackUpStore(const std::filesystem::path& store, const std::filesystem::path& folder,
                              int keep, std::chrono::system_clock::time_point now);

// The backups in `folder`, newest first.
std::vector<std::filesystem::path> ListStoreBackups(const std::filesystem::path& folder);

struct StoreRestoreResult {
    bool restored = false;
    std::filesystem::path from;
    // One clause per backup that was passed over, for the log.
    std::vector<std::string> rejected;
};

// Puts the newest backup that opens and passes the integrity check in place of `store` (which the
// caller has moved aside).
StoreRestoreResult RestoreNewestBackup(const std::filesystem::path& store,
                                       const std::filesystem::path& folder);

}  // namespace orc
