#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/core/Enums.h"
#include "game/core/catalogue/FieldContext.h"
#include "game/core/catalogue/JsonRecord.h"
#include "game/core/catalogue/JsonValues.h"

// Helpers shared by the readers of the individual data files.
namespace orc::game::table_reading {

// Calls `read(record)` for every entry of a file whose top level is a list of objects, then
// rejects fields no reader asked for. An empty list is refused: every table needs content.
template <typename ReadEntry>
void ForEachEntry(const nlohmann::json& document, const std::string& file, ReadEntry read) {
    const FieldContext top{file, "", ""};
    const auto& entries = AsArray(document, top);
    if (entries.empty())
        top.Fail("the list is empty");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        JsonRecord record(entries[i], FieldContext{file, "[" + std::to_string(i) + "]", ""});
        read(record);
        record.RejectUnknownFields();
    }
}

// Calls `read(key, value, where)` for every member of an object keyed by names of T.
template <typename T, typename ReadMember>
void ForEachEnumMember(const nlohmann::json& object, const FieldContext& where, ReadMember read) {
    for (const auto& [name, value] : AsObject(object, where).items()) {
        const FieldContext member = where.Member(name);
        read(ParseEnumName<T>(name, member), value, member);
    }
}

// Remembers the identities seen so far in one file and refuses a repeat.
template <typename Key>
class UniqueKeys {
public:
    void Claim(const Key& key, const std::string& shown, const FieldContext& where) {
        const auto [it, inserted] = owners_.emplace(key, where.entry);
        if (!inserted)
            where.Fail("\"" + shown + "\" is already used by entry " + it->second);
    }
    const std::map<Key, std::string>& Claimed() const { return owners_; }

private:
    std::map<Key, std::string> owners_;
};

// Fails unless every value of T has an entry in `table`.
template <typename T, typename Map>
void RequireEveryValue(const Map& table, const std::string& file, const std::string& field) {
    for (const auto value : Enums::GetEnumValues<T>()) {
        if (table.find(value) == table.end())
            FieldContext{file, "", field}.Fail("no entry for " + std::string(Enums::GetEnumTypeName<T>()) +
                                               " \"" + Enums::GetEnumName(value) + "\"");
    }
}

}  // namespace orc::game::table_reading
