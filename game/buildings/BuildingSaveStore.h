#pragma once

#include <span>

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
};

}  // namespace orc::game
