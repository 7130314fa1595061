/*
 * Turns the experience records into JSON text and back, with one named entry per unit type.
 * Reading begins with a fresh tracker and overwrites only the values that pass their checks. The
 * helpers nest as the text does: FromJson picks the record of a unit type, ReadUnit fills its
 * counts and ReadBonuses its statistics. They share one list of problems, to which each rejected
 * value adds a sentence and from which the damage report is made.
 */
#include "game/progression/XPUnitDataTracker.h"

#include "game/buildings/JsonWholeNumber.h"
#include "game/persistence/SavedJson.h"

namespace orc::game {

namespace {

using Json = SavedJson;

// A whole-number member at least `minimum`; a bad one keeps the record's value and is reported.
void ReadCount(const Json& object, const char* name, int minimum, const std::string& where, int& into,
               std::vector<std::string>& problems) {
    const Json* value = FindSavedMember(object, name);
    if (value == nullptr)
        return;
    const auto number = ReadWholeNumber(*value);
    // A level of 0 for the Archer, for example, is reported as "Archer level is 0, not a whole
    // number of at least 1" and the record stays at level 1.
    if (!number || *number < minimum) {
        problems.push_back(where + " " + name + " is " + value->dump() + ", not a whole number of at least " +
                           std::to_string(minimum));
        return;
    }
    into = *number;
}

void ReadBonuses(const Json& bonuses, const std::string& where, UnitXPData& into,
                 std::vector<std::string>& problems) {
    // Checked first because items() also walks arrays and single values, whose made-up names would
    // then be reported as unknown statistics.
    if (!bonuses.is_object()) {
        problems.push_back(where + " xpBonuses is " + std::string(bonuses.type_name()) + ", not an object");
        return;
    }
    for (const auto& [name, value] : bonuses.items()) {
        if (value.is_null())
            continue;
        const auto stat = Enums::TryParseEnum<Enums::UnitStatTypes>(name);
        const auto points = ReadWholeNumber(value);
        // The name is judged before the number, so an unknown statistic gives one problem even
        // when its points are bad too.
        if (!stat) {
            problems.push_back(where + " has points on the unknown statistic \"" + name + "\"");
        } else if (!points || *points < 0) {
            problems.push_back(where + " " + name + " points are " + value.dump() +
                               ", not a whole number of at least 0");
        } else {
            // Sets the total instead of adding to it; a statistic the text does not name keeps the
            // 0 of the fresh record.
            into.SetPointsSpentOn(*stat, *points);
        }
    }
}

void ReadUnit(const Json& value, const std::string& where, UnitXPData& into,
              std::vector<std::string>& problems) {
    if (!value.is_object()) {
        problems.push_back(where + " is " + std::string(value.type_name()) + ", not an object");
        return;
    }
    // Experience may sit below 0 after a negative grant; levels start at 1 and points at 0.
    ReadCount(value, "xpAmount", std::numeric_limits<int>::min(), where, into.xpAmount, problems);
    ReadCount(value, "level", 1, where, into.level, problems);
    ReadCount(value, "pointsToSpend", 0, where, into.pointsToSpend, problems);
    if (const Json* bonuses = FindSavedMember(value, "xpBonuses"))
        ReadBonuses(*bonuses, where, into, problems);
}

}  // namespace

// Every value of the enumeration gets its record here, and FromJson depends on that when it uses
// the result of Find without a null check.
XPUnitDataTracker::XPUnitDataTracker() {
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>())
        tracker.emplace_back(unit, UnitXPData{});
}

// A linear search over a handful of entries. The pointer leads into the vector, so it must not be
// kept once the tracker is replaced, as loading does.
UnitXPData* XPUnitDataTracker::Find(Enums::UnitNames unitName) {
    for (auto& [unit, data] : tracker) {
        if (unit == unitName)
            return &data;
    }
    return nullptr;
}

const UnitXPData* XPUnitDataTracker::Find(Enums::UnitNames unitName) const {
    for (const auto& [unit, data] : tracker) {
        if (unit == unitName)
            return &data;
    }
    return nullptr;
}

std::string XPUnitDataTracker::ToJson() const {
    Json units = Json::object();
    for (const auto& [unit, data] : tracker) {
        Json entry = Json::object();
        entry["xpAmount"] = data.xpAmount;
        entry["level"] = data.level;
        entry["pointsToSpend"] = data.pointsToSpend;
        entry["xpBonuses"] = WriteNamedNumbers(data.xpBonuses);
        // The name is the key by which FromJson finds the type again, so renaming a unit type
        // makes its entry in older saves unknown.
        units[Enums::GetEnumName(unit)] = std::move(entry);
    }
    return WriteRecordBody("tracker", std::move(units));
}

XPUnitDataTrackerRead XPUnitDataTracker::FromJson(std::string_view text) {
    XPUnitDataTrackerRead read;
    const SavedRecordBody saved = ReadRecordBody(text, "tracker", SavedJsonKind::Object);
    // Without a usable body the damage is passed on and the record stays entirely fresh.
    if (!saved.body) {
        read.damage = saved.damage;
        return read;
    }
    std::vector<std::string> problems;
    for (const auto& [name, value] : saved.body->items()) {
        // Skipped before the name is looked at, so a null entry under an unknown name is not
        // reported.
        if (value.is_null())
            continue;
        const auto unit = Enums::TryParseEnum<Enums::UnitNames>(name);
        if (!unit) {
            problems.push_back("the unknown unit type \"" + name + "\"");
            continue;
        }
        ReadUnit(value, name, *read.record.Find(*unit), problems);
    }
    read.damage = PartlyRead(problems);
    return read;
}

}  // namespace orc::game
