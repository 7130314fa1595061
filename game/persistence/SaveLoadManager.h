#pragma once

#include <span>
#include <string>

#include "engine/core/Object.h"
#include "game/buildings/BuildingSaveData.h"
#include "game/persistence/LevelsResultsData.h"

namespace orc::game {

class GlobalControl;
class BuildingSlot;

// Writes the player's whole state into the preference store and reads back the records that have
// no owner of their own. Each record's owner turns itself into text; this class only knows the
// order and the keys. The hub is passed in rather than looked up, so a save can never bring a
// new hub into being while the game is shutting down.
class SaveLoadManager {
public:
    // Everything, in this order, then one flush to storage.
    static void SaveAll(GlobalControl& hub, std::span<const Ref<BuildingSlot>> allSlots);

    // The wallet, as {"Gold":{"resourceType":0,"resourceAmount":200},...}, directly to the store.
    static void SaveResources(const GlobalControl& hub);
    // The next free and advertisement chest dates, each as a JSON date-time, directly to the store.
    static void SaveLootBoxesData(const GlobalControl& hub);

    // The saved level results, or a fresh record when there are none. A text that cannot be read
    // is set aside (see SavedRecords) and what could be read is returned.
    static LevelsResultsData GetLevelsResultsData();

    // The saved record of one building slot of the current level: the first with that slot id,
    // or a fresh (empty slot) record when there is none or no saved kingdom.
    static BuildingSaveData GetBuildingData(int slotId);
    // Keeps the current level's building text under its backup key with a warning, when restoring a
    // slot had to leave part of its record out.
    static void KeepBuildingDataAfterDropping(const std::string& problem);

private:
    // The building records of the current level; the building slots fill this in.
    static void SaveAllBuildings(GlobalControl& hub, std::span<const Ref<BuildingSlot>> allSlots);
    // "XpTrackerData"; the unit experience manager fills this in.
    static void SaveXPData(GlobalControl& hub);
    // "Inventory".
    static void SaveInventory(GlobalControl& hub);
    // "UnitManagerData"; the unit card manager fills this in.
    static void SaveUnitManager();
    // "AdBonus", the advertisement stat bonus.
    static void SaveAdStatsBonus(GlobalControl& hub);
    // "DailyLogin"; the daily login rewards fill this in.
    static void SaveDailyLoginData(GlobalControl& hub);
};

}  // namespace orc::game
