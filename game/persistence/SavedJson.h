#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Enums.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {

// Saved records keep their members in the order they were written.
using SavedJson = nlohmann::ordered_json;

// What a record's body must be: its entries keyed by name, or a list of them.
enum class SavedJsonKind { Object, List };

// A record saved as one top-level member, {"<member>": body}, as read back from its text.
struct SavedRecordBody {
    // Absent when the text holds no body: the record starts fresh.
    std::optional<SavedJson> body;
    // Set (Unreadable, naming why) when the text is no JSON object or the body is of the wrong kind.
    std::optional<RecordDamage> damage;
};

// Parses a record's text into `root`; Unreadable, naming why, when it is no JSON object.
std::optional<RecordDamage> ParseSavedObject(std::string_view text, SavedJson& root);

SavedRecordBody ReadRecordBody(std::string_view text, const char* member, SavedJsonKind kind);

// The text of a record saved as {"<member>": body}.
std::string WriteRecordBody(const char* member, SavedJson body);

// A member that is missing or null is absent, so the record keeps the value it was created with.
const SavedJson* FindSavedMember(const SavedJson& object, const char* name);

// Appends `text` as a JSON string, quoted and escaped exactly as SavedJson::dump writes it (UTF-8
// kept as it is), for records large enough that building them as SavedJson would cost the frame.
void AppendJsonString(std::string& out, std::string_view text);

// Partly damaged, naming every problem found ("a; b"); absent when there were none.
std::optional<RecordDamage> PartlyRead(const std::vector<std::string>& problems);

// Whole numbers keyed by enumeration value names, in the entries' order.
template <typename Enum>
SavedJson WriteNamedNumbers(const std::vector<std::pair<Enum, int>>& entries) {
    SavedJson object = SavedJson::object();
    for (const auto& [key, number] : entries)
        object[Enums::GetEnumName(key)] = number;
    return object;
}

}  // namespace orc::game
