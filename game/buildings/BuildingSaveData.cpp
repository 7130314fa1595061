#include "game/buildings/BuildingSaveData.h"

#include <nlohmann/json.hpp>

#include "game/buildings/JsonWholeNumber.h"

namespace orc::game {

namespace {

using Json = nlohmann::ordered_json;

std::string Join(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& problem : problems) {
        if (!text.empty())
            text += "; ";
        text += problem;
    }
    return text;
}

// A member that is missing or null keeps the value the record was created with.
const Json* Member(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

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
        if (levelValue.is_null())
            continue;
        const auto type = Enums::TryParseEnum<Enums::BuildingUpgradeType>(name);
        const auto level = ReadWholeNumber(levelValue);
        if (!type) {
            problems.push_back(where + " has the unknown upgrade \"" + name + "\"");
        } else if (!level || *level < 0) {
            problems.push_back(where + " upgrade " + name + " has level " + levelValue.dump() +
                               ", not a whole number of at least 0");
        } else {
            auto& entries = into.buildingUpgrades;
            auto existing =
                std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == *type; });
            if (existing != entries.end())
                existing->second = *level;
            else
                entries.emplace_back(*type, *level);
        }
    }
}

// The record, or absent (with the reason) when it cannot stand for its slot.
std::optional<BuildingSaveData> ReadRecord(const Json& value, std::size_t index,
                                           std::vector<std::string>& problems) {
    const std::string where = "record " + std::to_string(index);
    if (!value.is_object()) {
        problems.push_back(where + " is " + std::string(value.type_name()) + ", not an object");
        return std::nullopt;
    }
    BuildingSaveData record;
    if (const Json* slotType = Member(value, "buildingSlotType")) {
        const auto read = ReadEnumValue<Enums::BuildingSlotType>(*slotType);
        if (!read) {
            problems.push_back(where + " has buildingSlotType " + slotType->dump() +
                               ", which is no slot type");
            return std::nullopt;
        }
        record.buildingSlotType = *read;
    }
    if (const Json* type = Member(value, "buildingType")) {
        const auto read = ReadEnumValue<Enums::BuildingType>(*type);
        if (!read) {
            problems.push_back(where + " has buildingType " + type->dump() + ", which is no building type");
            return std::nullopt;
        }
        record.buildingType = *read;
    }
    if (const Json* slotId = Member(value, "slotId")) {
        const auto read = ReadWholeNumber(*slotId);
        if (!read) {
            problems.push_back(where + " has slotId " + slotId->dump() + ", not a whole number");
            return std::nullopt;
        }
        record.slotId = *read;
    }
    if (const Json* upgrades = Member(value, "buildingUpgrades"))
        ReadUpgrades(*upgrades, where + " (slot " + std::to_string(record.slotId) + ")", record, problems);
    return record;
}

}  // namespace

const BuildingSaveData* BuildingSaveCollection::FindSlot(int slotId) const {
    for (const auto& record : buildingSaveDatas) {
        if (record.slotId == slotId)
            return &record;
    }
    return nullptr;
}

std::string BuildingSaveCollection::ToJson() const {
    Json records = Json::array();
    for (const auto& record : buildingSaveDatas) {
        Json upgrades = Json::object();
        for (const auto& [type, level] : record.buildingUpgrades)
            upgrades[Enums::GetEnumName(type)] = level;
        Json entry = Json::object();
        entry["buildingSlotType"] = static_cast<int>(record.buildingSlotType);
        entry["buildingType"] = static_cast<int>(record.buildingType);
        entry["buildingUpgrades"] = std::move(upgrades);
        entry["slotId"] = record.slotId;
        records.push_back(std::move(entry));
    }
    Json root = Json::object();
    root["buildingSaveDatas"] = std::move(records);
    return root.dump();
}

BuildingSaveCollectionRead BuildingSaveCollection::FromJson(std::string_view text) {
    BuildingSaveCollectionRead read;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        read.damage =
            RecordDamage{RecordDamage::Extent::Unreadable, std::string("not valid JSON: ") + error.what()};
        return read;
    }
    if (!root.is_object()) {
        read.damage = RecordDamage{RecordDamage::Extent::Unreadable,
                                   "the text is " + std::string(root.type_name()) + ", not an object"};
        return read;
    }
    const Json* records = Member(root, "buildingSaveDatas");
    if (records == nullptr)
        return read;
    if (!records->is_array()) {
        read.damage =
            RecordDamage{RecordDamage::Extent::Unreadable,
                         "buildingSaveDatas is " + std::string(records->type_name()) + ", not a list"};
        return read;
    }
    std::vector<std::string> problems;
    for (std::size_t index = 0; index < records->size(); ++index) {
        if ((*records)[index].is_null())
            continue;
        if (auto record = ReadRecord((*records)[index], index, problems))
            read.record.buildingSaveDatas.push_back(std::move(*record));
    }
    if (!problems.empty())
        read.damage = RecordDamage{RecordDamage::Extent::Partly, Join(problems)};
    return read;
}

}  // namespace orc::game
