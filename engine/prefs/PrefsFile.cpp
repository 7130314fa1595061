/*
 * Opens the SQLite file behind the preference store, loads its rows into a map and writes change
 * sets back as transactions. Opening goes from reading to writing: the header bytes, tables,
 * integrity and columns are checked first, and the journal mode, settings and table are touched
 * only once those checks pass. A failure is sorted into damaged or unavailable. Commit uses
 * statements prepared once at open and notes whether commits still lack a sync; Sync and
 * CheckpointIfDue clear that note. The commit hook supplies the log size that tells when a
 * checkpoint is due. Read shares the checks and the row loading but opens read-only.
 */
#include "engine/prefs/PrefsFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace orc {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)";
constexpr int kPageBytes = 4096;

struct Check {
    PrefsFile::Problem problem = PrefsFile::Problem::None;
    std::string reason;
    bool Failed() const { return problem != PrefsFile::Problem::None; }
};

// The result code decides what the store does next: a damage code leads to the file being moved
// aside, and other codes leave it where it is.
Check Failure(sqlite3* db, int resultCode, const std::string& what) {
    return {sqlite::IsDamageCode(resultCode) ? PrefsFile::Problem::Damaged : PrefsFile::Problem::Unavailable,
            what + ": " + sqlite::ErrorText(db, resultCode)};
}

Check Damaged(std::string reason) {
    return {PrefsFile::Problem::Damaged, std::move(reason)};
}

// Looked at before SQLite opens the file: given a file that is not a database, SQLite would still
// take a log lying beside it for its own and delete it on close.
Check CheckHeader(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return {};  // missing (a new store) or unreachable: SQLite says which
    }
    char header[16] = {};
    const std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    static constexpr char kMagic[16] = "SQLite format 3";  // with its terminating zero: 16 bytes
    // An empty file passes, since SQLite treats it as a new database. A file of 10 bytes gives got
    // = 10, matches neither case and counts as damaged, as does a full 16 bytes with other
    // content.
    if (got == 0 || (got == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0)) {
        return {};
    }
    return Damaged("the file is not a database");
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its size: sqlite3_column_text may convert the value, and
    // sqlite3_column_bytes then gives the length of the converted text. Using that length keeps
    // zero bytes inside a text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// Runs a query and collects its first column as text.
Check QueryTexts(sqlite3* db, const char* sql, const std::string& what, std::vector<std::string>* out) {
    int rc = SQLITE_OK;
    sqlite::Statement statement = sqlite::Prepare(db, sql, &rc);
    if (rc != SQLITE_OK) {
        return Failure(db, rc, what);
    }
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        out->push_back(ColumnText(statement.get(), 0));
    }
    if (rc != SQLITE_DONE) {
        return Failure(db, rc, what);
    }
    return {};
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

// Everything here only reads, so a file found wanting is still exactly as the player left it.
Check InspectFile(sqlite3* db, bool* needsTable) {
    // The first query makes SQLite actually read the file, which sqlite3_open_v2 may put off, so
    // damage can show up here rather than at the open call.
    std::vector<std::string> tables;
    Check check =
        QueryTexts(db,
                   "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                   "ORDER BY name",
                   "cannot read the file", &tables);
    if (check.Failed()) {
        return check;
    }
    std::vector<std::string> integrity;
    check = QueryTexts(db, "PRAGMA quick_check", "cannot check the file", &integrity);
    if (check.Failed()) {
        return check;
    }
    // quick_check answers with the single row "ok" when it finds nothing; otherwise the rows
    // describe problems, and the first is put in the reason.
    if (integrity.empty() || integrity.front() != "ok") {
        return Damaged("the integrity check failed: " +
                       (integrity.empty() ? "no answer" : integrity.front()));
    }
    const bool hasPrefs = std::find(tables.begin(), tables.end(), "prefs") != tables.end();
    // No tables at all means a new or empty database, which Open may give the prefs table. Other
    // tables without prefs mean a database with some other content, so it is refused.
    if (!hasPrefs) {
        if (!tables.empty()) {
            return Damaged("it is a database without a prefs table (tables: " + JoinNames(tables) + ")");
        }
        *needsTable = true;
        return {};
    }
    std::vector<std::string> columns;
    check = QueryTexts(db,
                       "SELECT name || CASE WHEN pk = 1 THEN ' PRIMARY KEY' ELSE '' END "
                       "FROM pragma_table_info('prefs') ORDER BY cid",
                       "cannot read the prefs table", &columns);
    if (check.Failed()) {
        return check;
    }
    const std::vector<std::string> expected = {"key PRIMARY KEY", "type", "value"};
    // Compares count, order and names, so an extra or swapped column is refused as well; declared
    // types are not compared.
    if (columns != expected) {
        return Damaged("its prefs table has the columns (" + JoinNames(columns) + ") instead of (" +
                       JoinNames(expected) + ")");
    }
    return {};
}

// One row into a value; an empty optional with `why` set when the row cannot be used.
std::optional<PrefValue> ReadValue(sqlite3_stmt* row, std::string* why) {
    const std::string type = ColumnText(row, 1);
    // Read before the value is fetched, because SQLite leaves the column type undefined after a
    // conversion.
    const int storage = sqlite3_column_type(row, 2);
    if (type == kPrefTypeInt) {
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        // Checked in 64 bits before the cast: 3000000000 is above INT_MAX (2147483647) and makes
        // the row skipped instead of wrapping.
        if (storage != SQLITE_INTEGER || number < INT_MIN || number > INT_MAX) {
            *why = "its value is not a whole number in the integer range";
            return std::nullopt;
        }
        return PrefValue(static_cast<int>(number));
    }
    if (type == kPrefTypeFloat) {
        const double number = sqlite3_column_double(row, 2);
        const auto single = static_cast<float>(number);
        // Only a finite double that becomes infinite as a float is rejected, such as 1e39; a
        // stored infinity passes. An INTEGER value is accepted too, so a 3 typed in by hand loads
        // as 3.0.
        const bool outOfRange = std::isfinite(number) && !std::isfinite(single);
        if ((storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) || outOfRange) {
            *why = "its value is not a number in the float range";
            return std::nullopt;
        }
        return PrefValue(single);
    }
    if (type == kPrefTypeString) {
        if (storage != SQLITE_TEXT) {
            *why = "its value is not text";
            return std::nullopt;
        }
        return PrefValue(ColumnText(row, 2));
    }
    *why = "unknown type '" + type + "'";
    return std::nullopt;
}

// What a skipped row held, as text a player can read back: blobs as the SQL literal X'…'.
std::string RawValueText(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_BLOB) {
        return ColumnText(row, column);
    }
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, column));
    const int size = sqlite3_column_bytes(row, column);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "X'";
    for (int i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xf];
    }
    return text + "'";
}

// Unusable rows go to skipped and the loop goes on, so a bad row costs one key; an SQLite error
// fails the whole load.
Check LoadRows(sqlite3* db, const std::filesystem::path& path, PrefMap* values,
               std::vector<SkippedRow>* skipped) {
    int rc = SQLITE_OK;
    sqlite::Statement statement = sqlite::Prepare(db, "SELECT key, type, value FROM prefs", &rc);
    if (rc != SQLITE_OK) {
        return Failure(db, rc, "cannot read the prefs table");
    }
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        std::string why;
        std::optional<PrefValue> value;
        const bool textKey = sqlite3_column_type(row, 0) == SQLITE_TEXT;  // before any conversion
        const std::string key = ColumnText(row, 0);
        if (!textKey) {
            why = "its key is not text";
        } else {
            value = ReadValue(row, &why);
        }
        if (!value) {
            skipped->push_back({key, ColumnText(row, 1), RawValueText(row, 2), why});
            Log::Warning("Preference store \"" + path.string() + "\": skipped key \"" + key + "\": " + why +
                         "; the other keys are loaded");
            continue;
        }
        values->insert_or_assign(key, std::move(*value));
    }
    if (rc != SQLITE_DONE) {
        return Failure(db, rc, "cannot read the prefs table");
    }
    return {};
}

}  // namespace

PrefsFile::OpenOutcome PrefsFile::Open(const std::filesystem::path& path,
                                       const PreferenceStoreOptions& options) {
    OpenOutcome outcome;
    // Captures the outcome by reference and moves it out, so a failing step can return it in one
    // line; values already loaded are dropped, so a failed open yields none.
    auto fail = [&outcome](Check check) {
        outcome.problem = check.problem;
        outcome.reason = std::move(check.reason);
        outcome.values.clear();
        return std::move(outcome);
    };

    if (Check check = CheckHeader(path); check.Failed()) {
        return fail(std::move(check));
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Given to the Connection before rc is checked, because SQLite usually hands out a handle even
    // when the open fails, and it still has to be closed.
    sqlite::Connection db(raw);
    if (rc != SQLITE_OK) {
        return fail(Failure(db.get(), rc, "cannot open the file"));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), static_cast<int>(options.busyTimeout.count()));

    // Closing the last connection normally copies the log into the main file and deletes it; a file
    // found damaged must be moved aside exactly as it was, log included.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool needsTable = false;
    if (Check check = InspectFile(db.get(), &needsTable); check.Failed()) {
        return fail(std::move(check));
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // From here on the file is known to be ours and may be written.
    std::vector<std::string> mode;
    if (Check check =
            QueryTexts(db.get(), "PRAGMA journal_mode=WAL", "cannot switch to write-ahead logging", &mode);
        check.Failed()) {
        return fail(std::move(check));
    }
    if (mode.empty() || mode.front() != "wal") {
        Log::Warning(
            "Preference store \"" + path.string() +
            "\": the file system does not allow a write-ahead log; saves stay atomic but are slower");
    }
    // With the default 1000 pages this is 1000 * 4096 = 4096000 bytes, the size a leftover log
    // file is cut back to. The long long factor keeps large page counts from overflowing int, and
    // the minimum of 1 rules out negative values, which SQLite takes as no limit.
    const long long journalLimit =
        std::max(1, options.checkpointWalPages) * static_cast<long long>(kPageBytes);
    const std::string setup =
        "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" + std::to_string(journalLimit);
    if ((rc = sqlite::Exec(db.get(), setup.c_str())) != SQLITE_OK) {
        return fail(Failure(db.get(), rc, "cannot configure the file"));
    }
    if (needsTable && (rc = sqlite::Exec(db.get(), kCreateTable)) != SQLITE_OK) {
        return fail(Failure(db.get(), rc, "cannot create the prefs table"));
    }
    if (Check check = LoadRows(db.get(), path, &outcome.values, &outcome.skipped); check.Failed()) {
        return fail(std::move(check));
    }

    // Built on the heap, because the constructor gives SQLite the object's address for the commit
    // hook, so it must stay in one place.
    auto file = std::make_unique<PrefsFile>(Key{}, path, std::move(db), options);
    std::string error;
    if (!file->PrepareStatements(&error)) {
        return fail({Problem::Unavailable, error});
    }
    outcome.file = std::move(file);
    return outcome;
}

PrefsFile::OpenOutcome PrefsFile::Read(const std::filesystem::path& path) {
    OpenOutcome outcome;
    auto fail = [&outcome](Check check) {
        outcome.problem = check.problem;
        outcome.reason = std::move(check.reason);
        outcome.values.clear();
        outcome.skipped.clear();
        return std::move(outcome);
    };
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        return fail({Problem::Unavailable, "there is no store file"});
    }
    if (Check check = CheckHeader(path); check.Failed()) {
        return fail(std::move(check));
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite::Connection db(raw);
    if (rc != SQLITE_OK) {
        return fail(Failure(db.get(), rc, "cannot open the file"));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool needsTable = false;
    if (Check check = InspectFile(db.get(), &needsTable); check.Failed()) {
        return fail(std::move(check));
    }
    // A database without tables is a valid store with no keys; it cannot get its table through a
    // read-only connection, so loading is skipped.
    if (!needsTable) {
        if (Check check = LoadRows(db.get(), path, &outcome.values, &outcome.skipped); check.Failed()) {
            return fail(std::move(check));
        }
    }
    return outcome;
}

PrefsFile::PrefsFile(Key, std::filesystem::path path, sqlite::Connection db,
                     const PreferenceStoreOptions& options)
    : path_(std::move(path)), db_(std::move(db)), options_(options) {
    // Our own hook replaces SQLite's automatic checkpoint, which would stall whichever commit
    // crossed the limit; the writer checkpoints between commits instead.
    sqlite3_wal_autocheckpoint(db_.get(), 0);
    // Has to come after the call above: automatic checkpointing is itself a log hook and a
    // connection holds one, so the later call replaces the earlier.
    sqlite3_wal_hook(db_.get(), &PrefsFile::OnWalCommit, this);
}

PrefsFile::~PrefsFile() = default;

// SQLite calls this after a commit in write-ahead-log mode with the number of pages now in the
// log; CheckpointIfDue compares it with the limit. An error code returned here would come back as
// the result of the commit statement.
int PrefsFile::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<PrefsFile*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

bool PrefsFile::PrepareStatements(std::string* error) {
    int rc = SQLITE_OK;
    upsert_ =
        sqlite::Prepare(db_.get(), "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &rc);
    if (rc == SQLITE_OK) {
        remove_ = sqlite::Prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1", &rc);
    }
    if (rc == SQLITE_OK) {
        clear_ = sqlite::Prepare(db_.get(), "DELETE FROM prefs", &rc);
    }
    // The transaction's own statements too: every save runs them, and compiling them again each
    // time was a good part of a small save's work on the writer thread.
    if (rc == SQLITE_OK) {
        begin_ = sqlite::Prepare(db_.get(), "BEGIN IMMEDIATE", &rc);
    }
    if (rc == SQLITE_OK) {
        commit_ = sqlite::Prepare(db_.get(), "COMMIT", &rc);
    }
    if (rc != SQLITE_OK) {
        *error = "cannot prepare the save statements: " + sqlite::ErrorText(db_.get(), rc);
        return false;
    }
    return true;
}

bool PrefsFile::Commit(const PrefChanges& changes, bool durable, std::string* error) {
    if (changes.Empty()) {
        // Without changes a durable call still matters: earlier commits may not have reached the
        // disk, so Sync deals with them.
        return !durable || Sync(error);
    }
    // SQLite refuses to change this setting inside a transaction, so it is raised here, before
    // WriteChanges begins one.
    if (durable && sqlite::Exec(db_.get(), "PRAGMA synchronous=FULL") != SQLITE_OK) {
        *error =
            "cannot ask for a synced commit: " + sqlite::ErrorText(db_.get(), sqlite3_errcode(db_.get()));
        return false;
    }
    const bool written = WriteChanges(changes, error);
    if (durable) {
        sqlite::Exec(db_.get(), "PRAGMA synchronous=NORMAL");
    }
    if (written) {
        // A synced commit flushes the whole log, earlier unsynced commits included.
        unsynced_ = !durable;
    }
    return written;
}

// Runs a statement that returns no rows; the result is taken before the guard resets the statement
// for the next save.
int PrefsFile::StepOnce(sqlite3_stmt* statement) {
    sqlite::StatementReset reset(statement);
    return sqlite3_step(statement);
}

bool PrefsFile::WriteChanges(const PrefChanges& changes, std::string* error) {
    sqlite3* db = db_.get();
    auto failed = [&](const std::string& what, int rc) {
        *error = what + ": " + sqlite::ErrorText(db, rc);
        // The error text is built first, since ROLLBACK would overwrite the connection's last
        // error. Autocommit is 0 only while a transaction is open: a failed BEGIN opened none, and
        // SQLite can end one by itself on some errors, such as a full disk.
        if (sqlite3_get_autocommit(db) == 0) {
            sqlite::Exec(db, "ROLLBACK");
        }
        return false;
    };

    // BEGIN IMMEDIATE takes the write lock at once, so waiting for another program happens here
    // and not halfway through the rows.
    int rc = StepOnce(begin_.get());
    if (rc != SQLITE_DONE) {
        return failed("cannot start the transaction", rc);
    }
    // Cleared before the keys are written, as clearAll refers to rows from before this set: with a
    // = 1 in keys, the old rows go and a = 1 remains.
    if (changes.clearAll) {
        sqlite::StatementReset reset(clear_.get());
        if ((rc = sqlite3_step(clear_.get())) != SQLITE_DONE) {
            return failed("cannot delete every key", rc);
        }
    }
    for (const auto& [key, value] : changes.keys) {
        // An empty optional is a deletion; deleting a key the file lacks changes nothing and still
        // counts as success. The upsert also overwrites a row that was skipped at load.
        sqlite3_stmt* statement = value ? upsert_.get() : remove_.get();
        sqlite::StatementReset reset(statement);
        // SQLITE_STATIC makes SQLite use these bytes without copying; they belong to changes,
        // which outlives the step below.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            const std::string_view type = PrefTypeName(*value);
            sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
            if (const int* number = std::get_if<int>(&*value)) {
                sqlite3_bind_int(statement, 3, *number);
            } else if (const float* real = std::get_if<float>(&*value)) {
                // Widening float to double is exact, so the cast in ReadValue gives back the same
                // float.
                sqlite3_bind_double(statement, 3, static_cast<double>(*real));
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if ((rc = sqlite3_step(statement)) != SQLITE_DONE) {
            return failed("cannot write key \"" + key + "\"", rc);
        }
    }
    if ((rc = StepOnce(commit_.get())) != SQLITE_DONE) {
        return failed("cannot commit", rc);
    }
    return true;
}

bool PrefsFile::Sync(std::string* error) {
    if (!unsynced_) {
        return true;
    }
    sqlite3_file* log = nullptr;
    // Asks for SQLite's own handle on the log and syncs it directly, which makes earlier NORMAL
    // commits durable without a new transaction. With no log open the sync is skipped.
    const int rc = sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    if (rc == SQLITE_OK && log != nullptr && log->pMethods != nullptr) {
        const int syncResult = log->pMethods->xSync(log, SQLITE_SYNC_FULL);
        if (syncResult != SQLITE_OK) {
            *error = "cannot sync the write-ahead log: " + std::string(sqlite3_errstr(syncResult));
            return false;
        }
    }
    unsynced_ = false;
    return true;
}

void PrefsFile::CheckpointIfDue() {
    if (walPages_ < options_.checkpointWalPages) {
        return;
    }
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK) {
        Log::Warning(
            "Preference store \"" + path_.string() +
            "\": checkpoint failed, retried after the next save: " + sqlite::ErrorText(db_.get(), rc));
        return;
    }
    // A PASSIVE checkpoint does not wait for readers, so it may copy only part. With 1200 pages in
    // the log and 900 copied, walPages_ keeps its value and the next call tries again.
    if (copiedFrames >= logFrames) {
        // A checkpoint syncs the log before copying it, so nothing earlier is left unsynced.
        walPages_ = 0;
        unsynced_ = false;
    }
}

}  // namespace orc
