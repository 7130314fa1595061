#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace orc::game {

// What was wrong with a saved record's text.
struct RecordDamage {
    enum class Extent {
        Unreadable,  // nothing could be read: the record starts fresh
        Partly,      // some entries were bad: the rest was read
    };
    Extent extent = Extent::Unreadable;
    std::string problem;
};

// Reading saved records back without losing anything. A record whose text cannot be read (or only
// partly) is moved aside under "<key>.unreadable" before the game replaces it, and a warning names
// the key, so a damaged save can still be looked at and mended by hand.
struct SavedRecords {
    // The text under `key`; absent when the key is missing. A number stored where a text belongs is
    // moved aside as it is (with the warning) and reads as missing.
    static std::optional<std::string> ReadText(std::string_view key);

    // Keeps the text now under `key` in a backup key, then replaces it with `repairedText` (the part
    // that could be read, in the saved form) or, without one, deletes it so the record starts fresh.
    // Returns the backup key.
    static std::string SetAside(std::string_view key, const RecordDamage& damage,
                                std::optional<std::string_view> repairedText = std::nullopt);

    // After a read of `key` that found `damage`: sets the text aside, keeping `record` (what could be
    // read, in its saved form) under the key when only part of the text was bad.
    template <class Record>
    static void SetAsideDamaged(std::string_view key, const std::optional<RecordDamage>& damage,
                                const Record& record) {
        if (!damage)
            return;
        const bool partly = damage->extent == RecordDamage::Extent::Partly;
        SetAside(key, *damage, partly ? std::optional<std::string>(record.ToJson()) : std::nullopt);
    }

    // Keeps what each row the store could not read held under the row's backup key (once: a row
    // already kept is passed over quietly), with a warning naming the key. A level's start-up key
    // that cannot be read counts as done, so the level's first-start preparation is not run again.
    static void KeepSkippedRows(const std::vector<SkippedRow>& rows);

    // "<key>.unreadable": where the first damaged text of a key is kept.
    static std::string BackupKeyFor(std::string_view key);
};

}  // namespace orc::game
