/*
 * Turns the unit card record into JSON text and back. Writing stores unlocked types as numbers and
 * the two count lists as objects keyed by type name. Reading goes entry by entry: each list reader
 * keeps the good entries and adds a line to a shared list of problems for the bad ones, which
 * FromJson finally sums up as the damage.
 */
#include "game/progression/UnitManagerJSON.h"

#include <algorithm>

#include "game/buildings/JsonWholeNumber.h"
#include "game/persistence/SavedJson.h"

namespace orc::game {

namespace {

using Json = SavedJson;

void ReadUnlockedUnits(const Json& list, std::vector<Enums::UnitNames>& into,
                       std::vector<std::string>& problems) {
    if (!list.is_array()) {
        problems.push_back("unlockedUnits is " + std::string(list.type_name()) + ", not a list");
        return;
    }
    for (const Json& value : list) {
        const auto number = ReadWholeNumber(value);
        // A value that is no whole number and a number that matches no type both end up empty
        // here, so one message covers both.
        const auto unit = number ? Enums::TryFromInt<Enums::UnitNames>(*number) : std::nullopt;
        if (!unit) {
            problems.push_back("unlockedUnits holds " + value.dump() + ", which is no unit type");
        } else if (std::find(into.begin(), into.end(), *unit) == into.end()) {
            into.push_back(*unit);
        }
    }
}

// Counts of at least 0 keyed by unit type names.
void ReadCounts(const Json& object, const char* member, std::vector<std::pair<Enums::UnitNames, int>>& into,
                std::vector<std::string>& problems) {
    if (!object.is_object()) {
        problems.push_back(std::string(member) + " is " + std::string(object.type_name()) +
                           ", not an object");
        return;
    }
    for (const auto& [name, value] : object.items()) {
        // Null counts as not given: the type gets no entry and no problem is reported, and
        // UnitManager's start-up adds a zero for it if the game has its card.
        if (value.is_null())
            continue;
        const auto unit = Enums::TryParseEnum<Enums::UnitNames>(name);
        const auto count = ReadWholeNumber(value);
        if (!unit) {
            // Only the faulty entry is lost: with "Archer" at -2 and "Swordsman" at 3, Archer is
            // reported and Swordsman still read as 3.
            problems.push_back(std::string(member) + " names the unknown unit type \"" + name + "\"");
        } else if (!count || *count < 0) {
            problems.push_back(std::string(member) + " " + name + " is " + value.dump() +
                               ", not a whole number of at least 0");
        } else {
            into.emplace_back(*unit, *count);
        }
    }
}

}  // namespace

std::string UnitManagerJSON::ToJson() const {
    Json root = Json::object();
    // Created as an array, so a record without unlocked types is written as an empty list.
    Json unlocked = Json::array();
    for (const auto unit : unlockedUnits)
        unlocked.push_back(static_cast<int>(unit));
    root["unlockedUnits"] = std::move(unlocked);
    root["unitCards"] = WriteNamedNumbers(unitCards);
    root["unitGradeLevels"] = WriteNamedNumbers(unitGradeLevels);
    return root.dump();
}

UnitManagerJSONRead UnitManagerJSON::FromJson(std::string_view text) {
    UnitManagerJSONRead read;
    Json root;
    // The assignment is intended: it stores the damage and tests it at once, returning the still
    // empty record when the text is not a readable object.
    if ((read.damage = ParseSavedObject(text, root)))
        return read;
    std::vector<std::string> problems;
    // A member that is not found leaves its list empty without adding a problem.
    if (const Json* unlocked = FindSavedMember(root, "unlockedUnits"))
        ReadUnlockedUnits(*unlocked, read.record.unlockedUnits, problems);
    if (const Json* cards = FindSavedMember(root, "unitCards"))
        ReadCounts(*cards, "unitCards", read.record.unitCards, problems);
    if (const Json* grades = FindSavedMember(root, "unitGradeLevels"))
        ReadCounts(*grades, "unitGradeLevels", read.record.unitGradeLevels, problems);
    // Runs after all three lists, so a single damage report covers the problems of each.
    read.damage = PartlyRead(problems);
    return read;
}

}  // namespace orc::game
