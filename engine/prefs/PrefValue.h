#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orc {

// One stored preference: a whole number, a float or a text.
using PrefValue = std::variant<int, float, std::string>;

// The names stored in the file's `type` column.
inline constexpr std::string_view kPrefTypeInt = "int";
inline constexpr std::string_view kPrefTypeFloat = "float";
inline constexpr std::string_view kPrefTypeString = "string";

inline std::string_view PrefTypeName(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return kPrefTypeInt;
        case 1:
            return kPrefTypeFloat;
        default:
            return kPrefTypeString;
    }
}

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// A row of the file that could not be read as a value (unknown type, a value of the wrong kind,
// a BLOB). It stays in the file until its key is written; this is what the row held.
struct SkippedRow {
    std::string key;
    std::string type;
    // The value as text: as stored for text and numbers, as an SQL literal X'…' for a BLOB.
    std::string value;
    std::string why;
};

// Everything that changed since the last flush. A key mapped to nothing was deleted;
// `clearAll` means every key stored before these changes is gone.
struct PrefChanges {
    bool clearAll = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> keys;

    bool Empty() const { return !clearAll && keys.empty(); }

    // Lays `newer` on top, so committing the result equals committing both in order.
    void Absorb(PrefChanges&& newer) {
        if (newer.clearAll) {
            *this = std::move(newer);
            return;
        }
        for (auto& [key, value] : newer.keys) {
            keys.insert_or_assign(key, std::move(value));
        }
    }
};

}  // namespace orc
