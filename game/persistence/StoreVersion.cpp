/*
 * Compares the version text in the preference store with the running one and settles what happens
 * to the rest of the save. Check sorts the cases: a damaged version is rewritten and the save
 * kept, while a well-formed but different one, or none beside other keys, goes to StartFreshFrom.
 * That step copies the file first and erases only afterwards. Wherever play goes on with the old
 * save or a new one, the current version ends up stored, so the next Check returns early.
 */
#include "game/persistence/StoreVersion.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoreBackups.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SaveNotices.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {
namespace {

// "0.6", "1.2.3": what every version this game ever wrote looks like.
bool LooksLikeVersion(std::string_view text) {
    // The empty test comes first because front() and back() need a character. "0.5" passes; "5",
    // ".5", "1..2" and "1.0b" do not.
    if (text.empty() || text.front() == '.' || text.back() == '.' ||
        text.find("..") != std::string_view::npos)
        return false;
    return text.find('.') != std::string_view::npos &&
           std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// Tells a version row that could not be read from one that was never written; HasKey alone is
// false for both.
bool VersionRowWasSkipped(const PreferenceStore& store) {
    const auto& skipped = store.OpenReport().skipped;
    return std::any_of(skipped.begin(), skipped.end(),
                       [](const SkippedRow& row) { return row.key == SaveKey::PLAYER_PREFS_VER; });
}

void WriteVersion(std::string_view currentVersion) {
    PlayerPrefsWrapper::SetString(SaveKey::PLAYER_PREFS_VER, currentVersion);
}

// The save of another version: copied whole, then erased.
void StartFreshFrom(std::string_view oldVersion, std::string_view currentVersion) {
    PreferenceStore& store = Prefs();
    const std::string label = oldVersion.empty() ? "none" : std::string(oldVersion);
    const std::string why =
        oldVersion.empty() ? "it has no \"PlayerPrefsVer\" key, so it was written before versions were kept"
                           : "it was written by store version " + label + " and this build reads " +
                                 std::string(currentVersion);
    std::string kept = "it was only in memory";
    std::string copyName;
    if (!store.FilePath().empty()) {
        // The copy is made from the file, so changes still waiting to be written have to reach it
        // first.
        store.WaitUntilWritten();
        std::string error;
        const auto copy =
            CopyStoreAside(store.FilePath(), "v" + label, std::chrono::system_clock::now(), &error);
        // Returns without erasing and without writing the version, so the next Check finds the
        // same mismatch and tries the copy again.
        if (copy.empty()) {
            Log::Error("The save cannot be read by this build (" + why +
                       "), but it could not be copied aside (" + error +
                       "); it is left as it is and nothing is erased");
            SaveNotices::Post(
                "Your save was made by another version of the game and could not be backed up, so "
                "it was left untouched.");
            return;
        }
        kept = "a copy of the whole file is " + copy.string();
        copyName = copy.filename().string();
    }
    Log::Error("The save cannot be read by this build (" + why + "); " + kept + "; the game starts fresh");
    SaveNotices::Post("Your save was made by another version of the game, so a new game starts." +
                      (copyName.empty() ? std::string() : " The old save is kept as " + copyName + "."));
    // The version goes in after the erase, which would otherwise take it along with everything
    // else.
    store.DeleteAll();
    WriteVersion(currentVersion);
}

}  // namespace

void StoreVersion::Check(std::string_view currentVersion) {
    PreferenceStore& store = Prefs();
    const std::string_view key = SaveKey::PLAYER_PREFS_VER;
    if (!store.HasKey(key)) {
        // Asked before the emptiness test: an unreadable version row beside other keys would
        // otherwise pass for a save without a version and be erased.
        if (VersionRowWasSkipped(store)) {
            Log::Warning("Saved record \"" + std::string(key) +
                         "\" cannot be read; the rest of the save is kept and "
                         "the version is written again");
            WriteVersion(currentVersion);
        } else if (store.Snapshot().empty()) {
            WriteVersion(currentVersion);  // a first start
        } else {
            StartFreshFrom("", currentVersion);
        }
        return;
    }
    const auto text = SavedRecords::ReadText(key);  // a number is set aside, with its warning
    if (!text) {
        WriteVersion(currentVersion);
        return;
    }
    // Compared as plain text, with no notion of older or newer: "1.0" and "1.0.0" count as
    // different versions.
    if (*text == currentVersion)
        return;
    // A text such as "abc", or an empty one, costs only this key: it moves to the backup and the
    // current version takes its place.
    if (!LooksLikeVersion(*text)) {
        SavedRecords::SetAside(
            key, RecordDamage{RecordDamage::Extent::Unreadable, "\"" + *text + "\" is no version"},
            std::string(currentVersion));
        return;
    }
    StartFreshFrom(*text, currentVersion);
}

}  // namespace orc::game
