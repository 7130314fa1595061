/*
 * Converts a level's slot records to JSON text and back. Writing is a plain walk over the records.
 * Reading is forgiving: FromJson hands each array element to ReadRecord, which passes the upgrades
 * on to ReadUpgrades, and whatever can stand is kept. All three share one list of problems, which
 * FromJson turns into the damage note at the end, so a part dropped as bad shows up only there.
 */
#include "game/buildings/BuildingSaveData.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "game/buildings/JsonWholeNumber.h"
#include "game/persistence/SavedJson.h"

namespace orc::game {

namespace {

using Json = SavedJson;

// The member names ToJson writes. A name added there must be added here too, or reading back a
// fresh save reports it as unknown.
constexpr std::string_view kMembers[] = {"buildingSlotType", "buildingType", "buildingUpgrades", "slotId"};

// Absent both when the value is no whole number and when the number matches no T, so callers cover
// the two cases with one message.
template <typename T>
std::optional<T> ReadEnumValue(const Json& value) {
    const auto number = ReadWholeNumber(value);
    return number ? Enums::TryFromInt<T>(*number) : std::nullopt;
}

// Upgrade entries that cannot be read are left out; the others keep their order.
void ReadUpgrades(const Json& upgrades, const std::string& where, BuildingSaveData& into,
                  std::vector<std::string>& problems) {
    if (!upgrades.is_object()) {
        problems.push_back(where + " buildingUpgrades is " + std::string(upgrades.type_name()) +
                           ", not an object");
        return;
    }
    for (const auto& [name, levelValue] : upgrades.items()) {
        // A null level is passed over without a problem being noted.
        if (levelValue.is_null())
            continue;
        const auto type = Enums::TryParseEnum<Enums::BuildingUpgradeType>(name);
        const auto level = ReadWholeNumber(levelValue);
        if (!type) {
            problems.push_back(where + " has the unknown upgrade \"" + name + "\"");
        } else if (!level) {
            problems.push_back(where + " upgrade " + name + " has level " + levelValue.dump() +
                               ", not a whole number");
        } else {
            if (*level < 0)
                problems.push_back(where + " upgrade " + name + " has level " + levelValue.dump() +
                                   ", below 0; read as 0");
            // A level of -2 is reported above and stored as 0, while 3 goes in unchanged. If two
            // names yield the same type, the later level replaces the earlier one but the entry
            // keeps its first position, so a type occurs at most once.
            const int kept = std::max(*level, 0);
            auto& entries = into.buildingUpgrades;
            auto existing =
                std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == *type; });
            if (existing != entries.end())
                existing->second = kept;
            else
                entries.emplace_back(*type, kept);
        }
    }
}

// The record, or absent (with the reason) when it cannot stand for its slot.
std::optional<BuildingSaveData> ReadRecord(const Json& value, std::size_t index,
                                           std::vector<std::string>& problems) {
    // Counts from 0 over the whole saved array, null entries included, so the number points at the
    // element in the text.
    const std::string where = "record " + std::to_string(index);
    if (!value.is_object()) {
        problems.push_back(where + " is " + std::string(value.type_name()) + ", not an object");
        return std::nullopt;
    }
    for (const auto& [name, member] : value.items()) {
        if (std::find(std::begin(kMembers), std::end(kMembers), name) == std::end(kMembers))
            problems.push_back(where + " has the unknown member \"" + name + "\", which is ignored");
    }
    // Without these the record cannot stand for its building: the slot would come back empty.
    for (const char* needed : {"buildingSlotType", "slotId"}) {
        // Only reported: reading goes on with the defaults, so a record without slotId is taken as
        // slot 0 and one without buildingSlotType as an empty slot.
        if (FindSavedMember(value, needed) == nullptr)
            problems.push_back(where + " has no " + needed);
    }
    BuildingSaveData record;
    if (const Json* slotType = FindSavedMember(value, "buildingSlotType")) {
        const auto read = ReadEnumValue<Enums::BuildingSlotType>(*slotType);
        // A slot type, building type or slot id that is present but unreadable drops the whole
        // record, since a default in its place would restore something other than what was saved.
        if (!read) {
            problems.push_back(where + " has buildingSlotType " + slotType->dump() +
                               ", which is no slot type");
            return std::nullopt;
        }
        record.buildingSlotType = *read;
    }
    if (const Json* type = FindSavedMember(value, "buildingType")) {
        const auto read = ReadEnumValue<Enums::BuildingType>(*type);
        if (!read) {
            problems.push_back(where + " has buildingType " + type->dump() + ", which is no building type");
            return std::nullopt;
        }
        record.buildingType = *read;
    }
    if (const Json* slotId = FindSavedMember(value, "slotId")) {
        const auto read = ReadWholeNumber(*slotId);
        if (!read) {
            problems.push_back(where + " has slotId " + slotId->dump() + ", not a whole number");
            return std::nullopt;
        }
        record.slotId = *read;
    }
    // Read last because the messages name the slot, which is known only once slotId has been read.
    // Bad upgrades do not cost the record.
    if (const Json* upgrades = FindSavedMember(value, "buildingUpgrades"))
        ReadUpgrades(*upgrades, where + " (slot " + std::to_string(record.slotId) + ")", record, problems);
    return record;
}

}  // namespace

// The pointer leads into the vector, so it is good only until the records change or the collection
// goes away.
const BuildingSaveData* BuildingSaveCollection::FindSlot(int slotId) const {
    for (const auto& record : buildingSaveDatas) {
        if (record.slotId == slotId)
            return &record;
    }
    return nullptr;
}

// Slot and building types go out as numbers, so renumbering those enums would change what existing
// saves mean.
std::string BuildingSaveCollection::ToJson() const {
    Json records = Json::array();
    for (const auto& record : buildingSaveDatas) {
        Json entry = Json::object();
        entry["buildingSlotType"] = static_cast<int>(record.buildingSlotType);
        entry["buildingType"] = static_cast<int>(record.buildingType);
        entry["buildingUpgrades"] = WriteNamedNumbers(record.buildingUpgrades);
        entry["slotId"] = record.slotId;
        records.push_back(std::move(entry));
    }
    return WriteRecordBody("buildingSaveDatas", std::move(records));
}

BuildingSaveCollectionRead BuildingSaveCollection::FromJson(std::string_view text) {
    BuildingSaveCollectionRead read;
    const SavedRecordBody saved = ReadRecordBody(text, "buildingSaveDatas", SavedJsonKind::List);
    if (!saved.body) {
        read.damage = saved.damage;
        return read;
    }
    const Json& records = *saved.body;
    std::vector<std::string> problems;
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (records[index].is_null())
            continue;
        auto record = ReadRecord(records[index], index, problems);
        if (!record)
            continue;
        // Compared only with records already kept: with slots 1, 2, 1 the third is reported as
        // record 2 and dropped, but had the first been unreadable, the third would stand for slot
        // 1.
        if (read.record.FindSlot(record->slotId) != nullptr) {
            problems.push_back("record " + std::to_string(index) + " is a second record for slot " +
                               std::to_string(record->slotId) + "; the first one is used");
            continue;
        }
        read.record.buildingSaveDatas.push_back(std::move(*record));
    }
    read.damage = PartlyRead(problems);
    return read;
}

}  // namespace orc::game
