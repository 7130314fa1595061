/*
 * Keeps all preferences in a map in memory and passes changes to a background writer that puts
 * them in the file. Open makes a backup if a folder is set and opens the file; on damage it moves
 * the file aside and restores a backup or starts empty, and it falls back to memory alone when no
 * file can be used. Setters update the map and the pending changes together under one mutex. A
 * flush moves the pending set to the writer, and a synchronous flush then waits for it by ticket.
 * One process-wide slot holds the installed store, which Prefs() reads through an atomic pointer.
 */
#include "engine/prefs/PreferenceStore.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/prefs/DamagedStoreFile.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsWriter.h"
#include "engine/prefs/StoreBackups.h"

namespace orc {
namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// Values of different types differ even when they look equal: int 1 against float 1.0 has index 0
// against 1, so the write goes through and changes the stored type.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* x = std::get_if<float>(&a)) {
        // Bit for bit, so that -0 replaces 0.
        return std::memcmp(x, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

struct InstalledStore {
    // Touching the log first makes it outlive this slot, so a store still installed when the
    // program exits can log while it closes.
    InstalledStore() { Log::StderrEnabled(); }
    // Guards changes to store; current mirrors store.get() so that Prefs() can usually skip the
    // lock.
    std::mutex mutex;
    std::unique_ptr<PreferenceStore> store;
    std::atomic<PreferenceStore*> current{nullptr};
};

InstalledStore& Installed() {
    static InstalledStore slot;
    return slot;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file,
                                                       const PreferenceStoreOptions& options) {
    OpenResult report;
    const auto now = std::chrono::system_clock::now();
    const bool backups = !options.backupFolder.empty();
    if (backups) {
        // Before anything opens the file for writing, so the copy is the state the last run left.
        const StoreBackupResult backup = BackUpStore(file, options.backupFolder, options.keepBackups, now);
        if (backup.made) {
            report.backupMade = backup.file.string();
        } else if (!backup.error.empty()) {
            Log::Warning("Preference store " + Quoted(file) + ": no backup made this start (" + backup.error +
                         ")");
        }
    }
    PrefsFile::OpenOutcome outcome = PrefsFile::Open(file, options);

    if (outcome.problem == PrefsFile::Problem::Damaged) {
        // PrefsFile::Open has closed its connection by now, so the files can be renamed. If that
        // fails, the store gets no writer, and so nothing can reach the damaged file.
        const MoveAsideResult moved = MoveStoreFilesAside(file, "damaged", std::chrono::system_clock::now());
        if (!moved.ok) {
            report.persistent = false;
            report.message = "Preference store " + Quoted(file) + " is damaged (" + outcome.reason +
                             ") and could not be moved aside (" + moved.error +
                             "); the game runs without saving so that the file is not overwritten";
            Log::Error(report.message);
            return std::make_unique<PreferenceStore>(Key{}, file, PrefMap{}, nullptr, report);
        }
        report.recoveredFromDamage = true;
        report.movedTo = moved.movedTo.string();
        // The move has freed the file's name, so the second open below finds either the restored
        // backup or nothing, and creates a new store in the latter case.
        const StoreRestoreResult restored =
            backups ? RestoreNewestBackup(file, options.backupFolder) : StoreRestoreResult{};
        for (const std::string& rejected : restored.rejected) {
            Log::Warning("Preference store " + Quoted(file) + ": the backup " + rejected +
                         "; it is not used");
        }
        if (restored.restored) {
            report.restoredFrom = restored.from.string();
            report.message = "Preference store " + Quoted(file) + " is damaged (" + outcome.reason +
                             "); moved it to " + Quoted(moved.movedTo) + " and restored the backup " +
                             Quoted(restored.from);
        } else {
            report.message = "Preference store " + Quoted(file) + " is damaged (" + outcome.reason +
                             "); moved it to " + Quoted(moved.movedTo) + " and started a fresh store" +
                             (backups ? " (no usable backup)" : "");
        }
        Log::Error(report.message);
        outcome = PrefsFile::Open(file, options);
    }

    // Reached when the first open found the file unavailable, and also when the second open failed
    // after a move; then the message keeps the damage report and adds this problem after "; ".
    if (outcome.problem != PrefsFile::Problem::None) {
        report.persistent = false;
        const std::string problem = "Preference store " + Quoted(file) + " cannot be used (" +
                                    outcome.reason +
                                    "); the game runs without saving and leaves the file untouched";
        Log::Error(problem);
        report.message += (report.message.empty() ? "" : "; ") + problem;
        return std::make_unique<PreferenceStore>(Key{}, file, PrefMap{}, nullptr, report);
    }

    report.skippedRows = static_cast<int>(outcome.skipped.size());
    report.skipped = std::move(outcome.skipped);
    if (report.skippedRows > 0 && report.message.empty()) {
        report.message = "Preference store " + Quoted(file) + ": " + std::to_string(report.skippedRows) +
                         " unreadable key(s) skipped";
    }
    auto writer = std::make_unique<PrefsWriter>(std::move(outcome.file), options.failureReportInterval);
    return std::make_unique<PreferenceStore>(Key{}, file, std::move(outcome.values), std::move(writer),
                                             report);
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::make_unique<PreferenceStore>(Key{}, std::filesystem::path(), PrefMap{}, nullptr,
                                             OpenResult{});
}

// The private Key type lets make_unique use a public constructor while code outside the class
// cannot name what it takes.
PreferenceStore::PreferenceStore(Key, std::filesystem::path file, PrefMap values,
                                 std::unique_ptr<PrefsWriter> writer, OpenResult report)
    : file_(std::move(file)),
      report_(std::move(report)),
      values_(std::move(values)),
      writer_(std::move(writer)) {}

PreferenceStore::~PreferenceStore() {
    if (writer_ == nullptr) {
        return;
    }
    // Changes still pending are submitted and waited for while the writer is alive; resetting the
    // writer first would lose them.
    if (!FlushSync()) {
        Log::Error("Preference store " + Quoted(file_) + " closed with changes that could not be saved");
    }
    writer_.reset();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("Preference store: refused to store a float that is not a number under key \"" +
                     std::string(key) + "\"; the key keeps its previous value");
        return;
    }
    Write(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found != values_.end()) {
        // The periodic save hands over every record's text, most of them as stored: those are
        // compared where they lie instead of being copied first.
        const std::string* stored = std::get_if<std::string>(&found->second);
        if (stored != nullptr && *stored == value) {
            return;
        }
    }
    // StoreLocked rather than Write, because the mutex is already held and std::mutex is not
    // recursive.
    StoreLocked(found, key, std::string(value));
}

void PreferenceStore::Write(std::string_view key, PrefValue value) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found != values_.end() && SameValue(found->second, value)) {
        return;  // the periodic save rewrites every record; unchanged ones cost nothing
    }
    StoreLocked(found, key, std::move(value));
}

// The map gets a copy and the pending set takes the value itself. Writing a key twice before a
// flush leaves one entry with the later value. Without a writer nothing is recorded, since no
// flush would empty the set.
void PreferenceStore::StoreLocked(PrefMap::iterator found, std::string_view key, PrefValue value) {
    if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    if (writer_ != nullptr) {
        pending_.keys.insert_or_assign(std::string(key), std::move(value));
    }
}

// get_if yields null for another type, so a float 2.5 read here gives defaultValue instead of
// being converted to 2.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    const int* value = found != values_.end() ? std::get_if<int>(&found->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    const float* value = found != values_.end() ? std::get_if<float>(&found->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    const std::string* value = found != values_.end() ? std::get_if<std::string>(&found->second) : nullptr;
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

PrefMap PreferenceStore::Snapshot() const {
    std::lock_guard lock(mutex_);
    return values_;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
    // Recorded even for a key not in memory: the file may still hold it as a row that was skipped.
    if (writer_ != nullptr) {
        pending_.keys.insert_or_assign(std::string(key), std::nullopt);
    }
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    if (writer_ != nullptr) {
        // Earlier pending keys are dropped because the clear covers them. Keys set afterwards join
        // the same set: DeleteAll then SetInt("a", 1) leaves clearAll with a = 1, which the file
        // applies in that order.
        pending_ = PrefChanges{};
        pending_.clearAll = true;
    }
}

PrefChanges PreferenceStore::TakePendingLocked() {
    PrefChanges taken = std::move(pending_);
    // A moved-from map has unspecified content and clearAll keeps its old value after a move, so
    // pending_ is reset explicitly.
    pending_ = PrefChanges{};
    return taken;
}

void PreferenceStore::Flush() {
    std::lock_guard lock(mutex_);
    // With nothing pending, an empty set is still submitted while the writer has unsaved changes,
    // which gives a failed save another try.
    if (writer_ == nullptr || (pending_.Empty() && !writer_->HasUnsavedChanges())) {
        return;
    }
    // Submitted under the lock, so concurrent flushes reach the writer in the order they took their changes.
    writer_->Submit(TakePendingLocked(), false);
}

bool PreferenceStore::FlushSync() {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        if (writer_ == nullptr) {
            return file_.empty();  // true for a store meant to live in memory, false for a fallback
        }
        // Submitted even when nothing is pending, because earlier flushes may not be synced yet.
        ticket = writer_->Submit(TakePendingLocked(), true);
    }
    // The mutex is released before waiting, so other threads can read and write preferences during
    // the disk work.
    return writer_->Wait(ticket);
}

std::string PreferenceStore::SaveFailure() const {
    // Read without the mutex: writer_ is set by the constructor and reset only by the destructor.
    if (writer_ == nullptr) {
        return file_.empty() ? std::string() : "the store file cannot be used, so nothing is saved";
    }
    return writer_->LastFailure();
}

bool PreferenceStore::WaitUntilWritten() {
    if (writer_ == nullptr) {
        return file_.empty();
    }
    return writer_->WaitForAll();
}

std::unique_ptr<PreferenceStore> PreferenceStore::Install(std::unique_ptr<PreferenceStore> store) {
    InstalledStore& slot = Installed();
    std::lock_guard lock(slot.mutex);
    std::unique_ptr<PreferenceStore> previous = std::move(slot.store);
    slot.store = std::move(store);
    // Release pairs with the acquire in Prefs(), so a thread that sees the pointer also sees the
    // finished store. The previous store goes back to the caller, so if it is dropped there its
    // final flush runs after this lock is released.
    slot.current.store(slot.store.get(), std::memory_order_release);
    return previous;
}

PreferenceStore& Prefs() {
    InstalledStore& slot = Installed();
    if (PreferenceStore* store = slot.current.load(std::memory_order_acquire)) {
        return *store;
    }
    std::lock_guard lock(slot.mutex);
    // Checked again under the lock, since another thread may have installed a store after the
    // atomic load; without this, a second fallback could replace the first while it is in use.
    if (slot.store == nullptr) {
        Log::Error(
            "No preference store is installed; using one in memory, so nothing written now will be kept");
        slot.store = PreferenceStore::InMemory();
        slot.current.store(slot.store.get(), std::memory_order_release);
    }
    return *slot.store;
}

ScopedPreferenceStore::ScopedPreferenceStore(std::unique_ptr<PreferenceStore> store) {
    if (store == nullptr) {
        store = PreferenceStore::InMemory();
    }
    // Taken before the move, since store is empty afterwards.
    store_ = store.get();
    previous_ = PreferenceStore::Install(std::move(store));
}

ScopedPreferenceStore::~ScopedPreferenceStore() {
    // The store handed back by Install is dropped at once, which runs its destructor and final
    // flush.
    PreferenceStore::Install(std::move(previous_));
}

}  // namespace orc
