/*
 * Reads one JSON object by key, noting each key asked for so that leftovers can be reported at the
 * end.
 */
#include "game/core/catalogue/JsonRecord.h"

#include <utility>

namespace orc::game {

// The JSON is held by reference and must outlive the record. value_ is declared before where_, so
// the check still sees `where` before it is moved from.
JsonRecord::JsonRecord(const nlohmann::json& value, FieldContext where)
    : value_(AsObject(value, where)), where_(std::move(where)) {}

void JsonRecord::NameEntry(std::string_view idField, std::string_view idValue) {
    where_.entry += " (" + std::string(idField) + " \"" + std::string(idValue) + "\")";
}

void JsonRecord::NameEntry(std::string_view idField, int idValue) {
    where_.entry += " (" + std::string(idField) + " " + std::to_string(idValue) + ")";
}

// Does not mark the key as read; a field that is only tested here still counts as unknown.
bool JsonRecord::Has(std::string_view key) const {
    return value_.find(key) != value_.end();
}

const nlohmann::json& JsonRecord::Required(std::string_view key) {
    read_.emplace(key);
    const auto member = value_.find(key);
    if (member == value_.end())
        Where(key).Fail("missing");
    return *member;
}

std::optional<std::string> JsonRecord::OptionalString(std::string_view key) {
    read_.emplace(key);
    if (!Has(key))
        return std::nullopt;
    return AsString(value_.find(key).value(), Where(key));
}

void JsonRecord::RejectUnknownFields() const {
    for (const auto& [key, unused] : value_.items()) {
        if (read_.find(key) == read_.end())
            Where(key).Fail("unknown field");
    }
}

}  // namespace orc::game
