#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/Enums.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {

// The saved state of one building slot.
struct BuildingSaveData {
    // EmptySlot for an empty slot, Units for any building (the farm included).
    Enums::BuildingSlotType buildingSlotType = Enums::BuildingSlotType::EmptySlot;
    Enums::BuildingType buildingType = static_cast<Enums::BuildingType>(0);
    // The level of every upgrade, in the building's upgrade order.
    std::vector<std::pair<Enums::BuildingUpgradeType, int>> buildingUpgrades;
    int slotId = 0;

    bool operator==(const BuildingSaveData&) const = default;
};

struct BuildingSaveCollectionRead;

// The kingdom of one level, one record per slot in the hub's slot order, saved under
// "BuildingDataLevel{index}" as
// {"buildingSaveDatas":[{"buildingSlotType":2,"buildingType":0,
//   "buildingUpgrades":{"Strength":3,"Health":1,"SpawnSpeed":0},"slotId":1}]}.
// Members that are null are left out when written and ignored when read.
struct BuildingSaveCollection {
    std::vector<BuildingSaveData> buildingSaveDatas;

    // The first record for the slot, absent when there is none.
    const BuildingSaveData* FindSlot(int slotId) const;

    std::string ToJson() const;
    // Starts from an empty collection and adds every record the text holds that can be read.
    static BuildingSaveCollectionRead FromJson(std::string_view text);

    bool operator==(const BuildingSaveCollection&) const = default;
};

struct BuildingSaveCollectionRead {
    BuildingSaveCollection record;
    // Set when the text could not be read at all (no records) or had bad parts (left out).
    std::optional<RecordDamage> damage;
};

}  // namespace orc::game
