#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/buildings/BuildingSaveData.h"

namespace orc::game {

class BuildingSlot;

// The kingdom of each level in the preference store, under "BuildingDataLevel{index}".
struct BuildingSaveStore {
    // One record per slot, in the order given, written as one collection; every empty slot also
    // writes "Slot{id}Type" = "EmptySlot". Slots that no longer exist are left out.
    static void SaveAllBuildings(int levelIndex, std::span<const Ref<BuildingSlot>> allSlots);

    // The level's saved collection. A text that cannot be read is set aside (kept under a backup
    // key, with a warning) and whatever could be read is returned.
    static BuildingSaveCollection LoadCollection(int levelIndex);
    // The first saved record of the slot, or a fresh (empty slot) record when there is none.
    static BuildingSaveData GetBuildingData(int levelIndex, int slotId);

    // Records for slots the level does not have are set aside (the whole text kept under the
    // backup key, with a warning naming them) before a save can drop them.
    static void SetAsideRecordsWithoutSlot(int levelIndex, const std::vector<int>& levelSlotIds);
    // Keeps the level's saved text under the backup key, with a warning, when restoring it had to
    // leave something out (`problem` says what); the text itself is left as it is.
    static void KeepTextAfterDropping(int levelIndex, const std::string& problem);
};

}  // namespace orc::game
