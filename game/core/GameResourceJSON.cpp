/*
 * Converts the wallet between its records and the JSON text kept in a save. Writing follows the
 * order of the records. Reading fails as a whole only when the text is not a JSON object; below
 * that level each member is judged alone, so one damaged entry does not cost the player the
 * others. An amount out of range is clamped and noted, whereas a missing or non-integer one leaves
 * the entry without a record.
 */
#include "game/core/GameResourceJSON.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/core/GameResource.h"

namespace orc::game {

namespace {

using Json = nlohmann::ordered_json;

// The integer member `name` of `value` if it is a whole number that fits an int.
std::optional<int> ReadInt(const Json& value, const char* name, std::string& problem) {
    const auto member = value.find(name);
    if (member == value.end()) {
        problem = std::string("member \"") + name + "\" is missing";
        return std::nullopt;
    }
    if (member->is_number_integer()) {
        const auto wide = member->get<std::int64_t>();
        // Tested on the unsigned value first, because a number above the signed 64-bit range wraps
        // when read as signed: 18446744073709551615 would arrive as -1 and pass the range check
        // below.
        if (member->is_number_unsigned() && member->get<std::uint64_t>() > std::numeric_limits<int>::max()) {
            problem = std::string("member \"") + name + "\" is out of range";
            return std::nullopt;
        }
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            problem = std::string("member \"") + name + "\" is out of range";
            return std::nullopt;
        }
        return static_cast<int>(wide);
    }
    problem = std::string("member \"") + name + "\" is not a whole number";
    return std::nullopt;
}

// The amount of `value`, clamped into what a wallet holds (0 to the largest int); `clamped` then
// says how it was read.
std::optional<int> ReadAmount(const Json& value, std::string& problem, std::string& clamped) {
    const auto member = value.find("resourceAmount");
    if (member == value.end()) {
        problem = "member \"resourceAmount\" is missing";
        return std::nullopt;
    }
    if (!member->is_number_integer()) {
        problem = "member \"resourceAmount\" is not a whole number";
        return std::nullopt;
    }
    constexpr int kMost = std::numeric_limits<int>::max();
    // The comparison uses the type the number was parsed into. Read as signed, a huge unsigned
    // amount could turn negative and be taken for 0 instead of the largest int. For example,
    // 3000000000 is read as 2147483647.
    const bool tooLarge = member->is_number_unsigned()
                              ? member->get<std::uint64_t>() > static_cast<std::uint64_t>(kMost)
                              : member->get<std::int64_t>() > kMost;
    if (tooLarge) {
        clamped = "resourceAmount " + member->dump() + " is more than a wallet holds; read as " +
                  std::to_string(kMost);
        return kMost;
    }
    const auto amount = member->get<std::int64_t>();
    // A negative amount still yields a usable record: -5 gives 0 along with a note in `clamped`,
    // not a problem.
    if (amount < 0) {
        clamped = "resourceAmount " + member->dump() + " is below 0; read as 0";
        return 0;
    }
    return static_cast<int>(amount);
}

}  // namespace

// Looks at keys only, so a kind whose entry is damaged counts as present; its trouble is told by
// that entry's `problem`.
std::vector<Enums::ResourceType> SavedGameResources::MissingKinds() const {
    std::vector<Enums::ResourceType> missing;
    for (const auto kind : Enums::GetEnumValues<Enums::ResourceType>()) {
        const bool present =
            std::any_of(entries.begin(), entries.end(),
                        [kind](const SavedResourceEntry& entry) { return entry.key == kind; });
        if (!present)
            missing.push_back(kind);
    }
    return missing;
}

GameResourceJSON::GameResourceJSON(const GameResource& resource)
    : resourceType(resource.ResourceType()), resourceAmount(resource.GetResourceAmount()) {}

// The ordered JSON type keeps members in insertion order, which carries the wallet's order into
// the text. The member name comes from the pair's kind and the number inside from the record.
std::string WriteGameResourcesText(const GameResourcesRecord& record) {
    Json root = Json::object();
    for (const auto& [kind, entry] : record) {
        Json value = Json::object();
        value["resourceType"] = static_cast<std::int32_t>(entry.resourceType);
        value["resourceAmount"] = entry.resourceAmount;
        root[Enums::GetEnumName(kind)] = std::move(value);
    }
    return root.dump();
}

std::optional<SavedGameResources> ReadGameResourcesText(std::string_view text, std::string* error) {
    // With exceptions turned off, malformed text gives a discarded value, which is tested next.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        if (error)
            *error = "the text is not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        if (error)
            *error = "the text is not a JSON object";
        return std::nullopt;
    }
    SavedGameResources saved;
    for (const auto& [name, value] : root.items()) {
        const auto kind = Enums::TryParseEnum<Enums::ResourceType>(name);
        // Names must match exactly, including case, so "gold" lands in `ignored` and Gold is then
        // reported by MissingKinds.
        if (!kind) {
            saved.ignored.push_back("\"" + name + "\" is not a resource kind");
            continue;
        }
        SavedResourceEntry entry{*kind, std::nullopt, {}, {}};
        if (!value.is_object()) {
            entry.problem = "the value is not an object";
        } else {
            const auto type = ReadInt(value, "resourceType", entry.problem);
            // The amount is read only after the type succeeded, so `problem` keeps the first fault
            // found instead of being overwritten by a second.
            const auto amount = type ? ReadAmount(value, entry.problem, entry.clamped) : std::nullopt;
            if (type && amount) {
                entry.record = GameResourceJSON(static_cast<Enums::ResourceType>(*type), *amount);
            }
        }
        // Damaged entries are added too, without a record, so the caller can tell a broken kind
        // from an absent one.
        saved.entries.push_back(std::move(entry));
    }
    return saved;
}

}  // namespace orc::game
