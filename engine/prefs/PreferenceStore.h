#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PreferenceStoreOptions.h"

namespace orc {

class PrefsWriter;

// What happened when a store was opened. All defaults: the file was fine (or new).
struct OpenResult {
    // The file was unreadable (not a database, corrupt, wrong table) and was moved aside.
    bool recoveredFromDamage = false;
    // Where the unreadable file now is.
    std::string movedTo;
    // False when the store could not use its file at all and keeps everything in memory only;
    // the file, if any, is left untouched.
    bool persistent = true;
    // Rows that could not be read (unknown type, bad value) and were left out.
    int skippedRows = 0;
    std::vector<SkippedRow> skipped;
    // The copy made of the store before it was opened (see PreferenceStoreOptions::backupFolder).
    std::string backupMade;
    // The backup the store was restored from, when the file could not be opened.
    std::string restoredFrom;
    // One line for the player or the log; empty when all went well.
    std::string message;
};

// The key-value store the whole save lives in: whole numbers, floats and texts under text keys.
//
// Every key is read into memory when the store opens, so reads never touch the disk, and writes
// are visible to reads at once. They reach the disk when flushed:
//  - Flush() hands every change since the last flush to a writer thread and returns at once; the
//    writer commits them as one SQLite transaction, so a crash at any moment leaves either the
//    previous or the new state, never a mix. Changes made while the writer works go into the next
//    flush; flushes commit in the order they were asked for.
//  - FlushSync() waits until everything flushed so far and all pending changes are committed and on
//    the disk (fsync); for pausing and quitting. Returns false when something could not be saved.
//  - The destructor does a FlushSync().
// A failed commit is logged and its changes stay pending for the next flush.
//
// The file is SQLite, table prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL) with type
// 'int', 'float' or 'string', in write-ahead-log mode, so the sqlite3 tool can inspect a save.
// A key holds one value of one type: writing it with another type replaces it, and reading it as
// another type yields the default. Floats that are not a number are refused (SQLite cannot store them).
//
// Safe to call from any thread.
//
// The game reaches "the" store through Prefs():
//     PreferenceStore::Install(PreferenceStore::Open(dataDir / "prefs.sqlite3"));  // at start-up
//     Prefs().SetInt("CurrentLevel", 2);
//     PreferenceStore::Install(nullptr);  // before leaving main(): flushes and closes
// Tests use ScopedPreferenceStore, which installs an in-memory store for its lifetime.
class PreferenceStore {
    struct Key {};

public:
    // Opens or creates the store file. Never fails: a damaged file is moved aside and a fresh store
    // started; a file that cannot be reached leaves the store in memory only. See OpenReport().
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file,
                                                 const PreferenceStoreOptions& options = {});
    // A store without a file, for tests; flushing does nothing.
    static std::unique_ptr<PreferenceStore> InMemory();

    PreferenceStore(Key, std::filesystem::path file, PrefMap values, std::unique_ptr<PrefsWriter> writer,
                    OpenResult report);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // The stored value, or `defaultValue` when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    // Every key with its value, as reads see them now.
    PrefMap Snapshot() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    void Flush();
    bool FlushSync();
    // Blocks until every flush asked for so far has been committed (no fsync). True when nothing
    // is waiting for a retry.
    bool WaitUntilWritten();

    const OpenResult& OpenReport() const { return report_; }
    // Why the last save failed; empty while saving works (always for a store in memory only that
    // was meant to be one). A fallback store without its file reports that it cannot save.
    std::string SaveFailure() const;
    // The file the store was opened with; empty for InMemory().
    const std::filesystem::path& FilePath() const { return file_; }

    // Makes `store` the one Prefs() returns and hands back the previous one (null to uninstall).
    // Call from the main thread while nothing else uses Prefs().
    static std::unique_ptr<PreferenceStore> Install(std::unique_ptr<PreferenceStore> store);

private:
    PrefChanges TakePendingLocked();
    void Write(std::string_view key, PrefValue value);
    // Puts a value that differs from the stored one (`found`, or end() for a new key) in memory and
    // among the pending changes. The caller holds mutex_.
    void StoreLocked(PrefMap::iterator found, std::string_view key, PrefValue value);

    const std::filesystem::path file_;
    const OpenResult report_;
    mutable std::mutex mutex_;
    PrefMap values_;
    PrefChanges pending_;
    std::unique_ptr<PrefsWriter> writer_;  // null for a store in memory only
};

// The installed store. When none is installed an in-memory one is installed (with an error in the
// log, since nothing written to it will be kept).
PreferenceStore& Prefs();

// Installs a store (by default a fresh in-memory one) for its lifetime, then puts back the previous one.
class ScopedPreferenceStore {
public:
    explicit ScopedPreferenceStore(std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory());
    ~ScopedPreferenceStore();
    ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
    ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

    PreferenceStore& operator*() const { return *store_; }
    PreferenceStore* operator->() const { return store_; }

private:
    PreferenceStore* store_;
    std::unique_ptr<PreferenceStore> previous_;
};

}  // namespace orc
