/*
 * Copies preference stores through SQLite's backup interface, keeps a limited set of stamped
 * backups in a folder, and puts the newest usable one back. BackUpStore checks the store, clears
 * unfinished copies, writes a new one and then prunes the oldest; RestoreNewestBackup walks the
 * same list from the newest on. Both go through CopyStoreFile, which fills a partial file and
 * renames it once complete, so a half-written copy does not get the final name. Failures come back
 * as text.
 */
#include "engine/prefs/StoreBackups.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "engine/prefs/DamagedStoreFile.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/Sqlite.h"

namespace orc {
namespace {

constexpr const char* kBackupPrefix = "prefs-";
constexpr const char* kBackupSuffix = ".sqlite3";

// The strict size test demands at least one character between the two parts: they take 6 + 8 = 14
// characters, so a match has 15 or more. An unfinished copy ends in ".partial" and fails the
// suffix test.
bool IsBackupName(const std::string& name) {
    const std::string prefix = kBackupPrefix;
    const std::string suffix = kBackupSuffix;
    return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void RemoveWithCompanions(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    for (const char* suffix : kStoreCompanionSuffixes) {
        std::filesystem::remove(file.string() + suffix, ignored);
    }
}

sqlite::Connection OpenConnection(const std::filesystem::path& file, int flags, std::string* error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // SQLite may hand back a handle even when opening fails, so it gets an owner before the result
    // is tested: the error text is read from it, and returning closes it.
    sqlite::Connection db(raw);
    if (rc != SQLITE_OK) {
        *error = "cannot open \"" + file.string() + "\": " + sqlite::ErrorText(db.get(), rc);
        return nullptr;
    }
    // Whatever happens here, the source stays exactly as it was.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return db;
}

}  // namespace

bool CopyStoreFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    sqlite::Connection source = OpenConnection(from, SQLITE_OPEN_READONLY, error);
    if (source == nullptr) {
        return false;
    }
    const std::filesystem::path partial = to.string() + ".partial";
    RemoveWithCompanions(partial);
    bool copied = false;
    {
        sqlite::Connection target =
            OpenConnection(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (target == nullptr) {
            return false;
        }
        // OpenConnection turned the checkpoint on close off to protect the source; the copy is
        // ours to write, so it goes back on.
        sqlite3_db_config(target.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
        if (backup == nullptr) {
            *error =
                "cannot start the copy: " + sqlite::ErrorText(target.get(), sqlite3_errcode(target.get()));
        } else {
            // Passing -1 copies all remaining pages in one step. Finishing releases the backup
            // object whatever the step returned, and can report SQLITE_OK after a step that
            // stopped on SQLITE_BUSY, so both codes are tested.
            const int step = sqlite3_backup_step(backup, -1);
            const int finish = sqlite3_backup_finish(backup);
            copied = step == SQLITE_DONE && finish == SQLITE_OK;
            if (!copied) {
                *error = "copying failed: " + sqlite::ErrorText(nullptr, step != SQLITE_DONE ? step : finish);
            }
        }
        // The copy is a file of its own: no log left beside it.
        if (copied && sqlite::Exec(target.get(), "PRAGMA journal_mode=DELETE") != SQLITE_OK) {
            copied = false;
            *error =
                "cannot finish the copy: " + sqlite::ErrorText(target.get(), sqlite3_errcode(target.get()));
        }
    }
    if (!copied) {
        RemoveWithCompanions(partial);
        return false;
    }
    std::error_code renameError;
    // The copy's connection is closed by now, and the partial file sits in the destination's own
    // folder, so this is a plain rename that replaces a file already there.
    std::filesystem::rename(partial, to, renameError);
    if (renameError) {
        *error = "cannot rename the copy to \"" + to.string() + "\": " + renameError.message();
        RemoveWithCompanions(partial);
        return false;
    }
    return true;
}

std::filesystem::path CopyStoreAside(const std::filesystem::path& file, const std::string& label,
                                     std::chrono::system_clock::time_point now, std::string* error) {
    const std::string stem = file.string() + "." + label + "-" + StoreFileStamp(now);
    std::filesystem::path target = stem;
    std::error_code ignored;
    // Copies with the same label and stamp must not overwrite each other: the second gets "-2"
    // appended, the third "-3".
    for (int n = 2; std::filesystem::exists(target, ignored); ++n) {
        target = stem + "-" + std::to_string(n);
    }
    if (!CopyStoreFile(file, target, error)) {
        return {};
    }
    return target;
}

bool StorePassesIntegrityCheck(const std::filesystem::path& file, std::string* why) {
    // Loading the rows comes first because the integrity check alone would pass a healthy SQLite
    // database that is no preference store.
    const PrefsFile::OpenOutcome read = PrefsFile::Read(file);
    if (read.problem != PrefsFile::Problem::None) {
        *why = read.reason;
        return false;
    }
    sqlite::Connection db = OpenConnection(file, SQLITE_OPEN_READONLY, why);
    if (db == nullptr) {
        return false;
    }
    int rc = SQLITE_OK;
    sqlite::Statement check = sqlite::Prepare(db.get(), "PRAGMA integrity_check", &rc);
    if (rc != SQLITE_OK) {
        *why = "cannot check it: " + sqlite::ErrorText(db.get(), rc);
        return false;
    }
    rc = sqlite3_step(check.get());
    const auto* answer =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)) : nullptr;
    // An intact file answers with the single row "ok"; other text describes a problem, and without
    // a row the step's code has to explain the failure.
    if (answer == nullptr || std::string(answer) != "ok") {
        *why = "the integrity check failed: " + std::string(answer != nullptr ? answer : sqlite3_errstr(rc));
        return false;
    }
    return true;
}

StoreBackupResult BackUpStore(const std::filesystem::path& store, const std::filesystem::path& folder,
                              int keep, std::chrono::system_clock::time_point now) {
    StoreBackupResult result;
    std::error_code error;
    if (!std::filesystem::is_regular_file(store, error)) {
        return result;  // a first start: nothing to keep yet
    }
    std::string why;
    // Checking first keeps a damaged store from taking a backup slot and pushing out an older,
    // good copy.
    if (!StorePassesIntegrityCheck(store, &why)) {
        result.error = "the store is not copied because " + why;
        return result;
    }
    std::filesystem::create_directories(folder, error);
    if (error) {
        result.error = "cannot create \"" + folder.string() + "\": " + error.message();
        return result;
    }
    // A copy a killed run never finished is of no use to anyone.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kBackupPrefix, 0) == 0 &&
            name.find(std::string(kBackupSuffix) + ".partial") != std::string::npos)
            std::filesystem::remove(entry.path(), error);
    }
    const std::string stem = (folder / (kBackupPrefix + StoreFileStamp(now))).string();
    std::filesystem::path target = stem + kBackupSuffix;
    for (int n = 2; std::filesystem::exists(target, error); ++n) {
        target = stem + "-" + std::to_string(n) + kBackupSuffix;
    }
    // Returning here skips the pruning, so a failed copy costs no existing backup.
    if (!CopyStoreFile(store, target, &result.error)) {
        return result;
    }
    result.made = true;
    result.file = target;
    const std::vector<std::filesystem::path> backups = ListStoreBackups(folder);
    // The list is newest first, so with keep = 3 and five backups, indexes 3 and 4 are removed. A
    // keep of 0 or less counts as 1.
    for (std::size_t i = static_cast<std::size_t>(std::max(keep, 1)); i < backups.size(); ++i) {
        RemoveWithCompanions(backups[i]);
    }
    return result;
}

std::vector<std::filesystem::path> ListStoreBackups(const std::filesystem::path& folder) {
    struct Found {
        std::filesystem::file_time_type written;
        std::filesystem::path path;
    };
    std::vector<Found> found;
    std::error_code error;
    // A missing folder sets the error code and gives an end iterator, so the result is an empty
    // list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && IsBackupName(entry.path().filename().string())) {
            found.push_back({entry.last_write_time(error), entry.path()});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.written != b.written ? a.written > b.written : a.path > b.path;
    });
    std::vector<std::filesystem::path> paths;
    for (Found& backup : found) {
        paths.push_back(std::move(backup.path));
    }
    return paths;
}

StoreRestoreResult RestoreNewestBackup(const std::filesystem::path& store,
                                       const std::filesystem::path& folder) {
    StoreRestoreResult result;
    for (const std::filesystem::path& backup : ListStoreBackups(folder)) {
        std::string why;
        // The backup is checked before the copy can replace the store. Either failure records its
        // reason and moves on to the next backup in the list.
        if (!StorePassesIntegrityCheck(backup, &why) || !CopyStoreFile(backup, store, &why)) {
            result.rejected.push_back("\"" + backup.string() + "\" " + why);
            continue;
        }
        result.restored = true;
        result.from = backup;
        return result;
    }
    return result;
}

}  // namespace orc
