/*
 * Moves stored values that cannot be used to backup keys in the preference store before their own
 * keys are deleted or rewritten, with a warning in the log. A reader calls ReadText first and,
 * when parsing finds damage, SetAside with the same key. SetAside takes the text from the store
 * again, so the key must still hold the damaged text at that point. KeepSkippedRows does the same
 * for rows the store itself could not read. The store is the only state shared between the calls.
 */
#include "game/persistence/SavedRecords.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace orc::game {

namespace {

// Enough for every damaged save a player could plausibly collect; past that the last one is reused.
constexpr int kMaxBackups = 9;

// The first backup key that is free or already holds this very text, so the same damage read twice
// is kept once and a different one never overwrites an earlier backup.
std::string FreeBackupKey(std::string_view key, std::string_view text) {
    const PreferenceStore& store = Prefs();
    std::string candidate = SavedRecords::BackupKeyFor(key);
    // Tries the plain backup key, then ".2" up to ".8"; ".9" is handed back unchecked. With
    // "k.unreadable" taken by another text, the answer is "k.unreadable.2".
    for (int number = 2; number <= kMaxBackups; ++number) {
        if (!store.HasKey(candidate) || store.GetString(candidate) == text)
            return candidate;
        candidate = SavedRecords::BackupKeyFor(key) + "." + std::to_string(number);
    }
    return candidate;
}

// A key can hold a number of either kind; a text record never does.
bool HoldsText(const PreferenceStore& store, std::string_view key) {
    // Relies on GetString giving back the default for a number. Two different defaults are tried
    // because a stored text can equal one of them but not both.
    return store.GetString(key, "\x01") != "\x01" || store.GetString(key, "\x02") != "\x02";
}

// "Level{N}StartupDone" for any whole N.
bool IsStartupKey(std::string_view key) {
    constexpr std::string_view prefix = "Level";
    constexpr std::string_view suffix = "StartupDone";
    // Strictly longer than both parts together, so at least one character is left between them and
    // they cannot overlap. "LevelStartupDone" fails; "Level12StartupDone" leaves 18 - 5 - 11 = 2
    // characters, "12".
    if (key.size() <= prefix.size() + suffix.size() || !key.starts_with(prefix) || !key.ends_with(suffix))
        return false;
    const std::string_view number = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool HoldsInt(const PreferenceStore& store, std::string_view key) {
    // A stored whole number gives the same answer twice, while a value of another kind gives back
    // the two defaults, which differ.
    return store.GetInt(key, 1) == store.GetInt(key, 2);
}

}  // namespace

std::string SavedRecords::BackupKeyFor(std::string_view key) {
    return std::string(key) + ".unreadable";
}

void SavedRecords::KeepSkippedRows(const std::vector<SkippedRow>& rows) {
    PreferenceStore& store = Prefs();
    for (const SkippedRow& row : rows) {
        const std::string kept = "type '" + row.type + "', value " + row.value;
        const std::string backup = FreeBackupKey(row.key, kept);
        // Looked up before writing, so a row reported again at a later start neither writes nor
        // warns a second time.
        const bool alreadyKept = store.GetString(backup) == kept;
        if (!alreadyKept) {
            store.SetString(backup, kept);
            Log::Warning("Saved key \"" + row.key + "\" cannot be read (" + row.why +
                         "); what it held is kept under \"" + backup + "\"");
        }
        // Stands outside the check above, so the key is marked even when its row was kept earlier.
        // A value stored since then is left alone.
        if (IsStartupKey(row.key) && !store.HasKey(row.key)) {
            store.SetInt(row.key, 1);
            Log::Warning("Saved key \"" + row.key +
                         "\" counts as done, so the level's first start is not repeated");
        }
    }
}

std::optional<std::string> SavedRecords::ReadText(std::string_view key) {
    PreferenceStore& store = Prefs();
    if (!store.HasKey(key))
        return std::nullopt;
    if (HoldsText(store, key))
        return store.GetString(key);
    const std::string backup = BackupKeyFor(key);
    // The number is copied in its own type, and before the key is deleted, so it exists under one
    // of the two keys throughout.
    if (HoldsInt(store, key)) {
        store.SetInt(backup, store.GetInt(key));
    } else {
        store.SetFloat(backup, store.GetFloat(key));
    }
    store.DeleteKey(key);
    Log::Warning("Saved record \"" + std::string(key) +
                 "\" cannot be read (it holds a number, not a text); it starts fresh and the value is kept "
                 "under \"" +
                 backup + "\"");
    return std::nullopt;
}

std::string SavedRecords::SetAside(std::string_view key, const RecordDamage& damage,
                                   std::optional<std::string_view> repairedText) {
    PreferenceStore& store = Prefs();
    // Read and backed up before the key is touched, since both branches below destroy the stored
    // text.
    const std::string original = store.GetString(key);
    const std::string backup = FreeBackupKey(key, original);
    store.SetString(backup, original);
    if (repairedText) {
        store.SetString(key, *repairedText);
    } else {
        store.DeleteKey(key);
    }
    const std::string name = "\"" + std::string(key) + "\"";
    if (damage.extent == RecordDamage::Extent::Unreadable) {
        Log::Warning("Saved record " + name + " cannot be read (" + damage.problem +
                     "); it starts fresh and its text is kept under \"" + backup + "\"");
    } else {
        Log::Warning("Saved record " + name + " is partly damaged (" + damage.problem +
                     "); the readable part is kept and the original text is under \"" + backup + "\"");
    }
    return backup;
}

}  // namespace orc::game
