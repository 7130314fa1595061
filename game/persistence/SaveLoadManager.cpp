/*
 * Drives a save by asking each owner reachable from the hub to write its own record, then flushes
 * the store once at the end. The wallet, the chest dates and the level results have their keys
 * chosen here. Reading goes the other way: the text is fetched, parsed, and handed over with any
 * damage found before the usable part is returned.
 */
#include "game/persistence/SaveLoadManager.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/buildings/BuildingSaveStore.h"
#include "game/core/GlobalControl.h"
#include "game/persistence/JsonDateTime.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SavedRecords.h"
#include "game/progression/UnitManager.h"

namespace orc::game {

void SaveLoadManager::SaveAll(GlobalControl& hub, std::span<const Ref<BuildingSlot>> allSlots) {
    SaveAllBuildings(hub, allSlots);
    SaveXPData(hub);
    SaveInventory(hub);
    SaveUnitManager();
    SaveAdStatsBonus(hub);
    SaveDailyLoginData(hub);
    hub.SaveGameTime();
    SaveResources(hub);
    SaveLootBoxesData(hub);
    // The flush has to follow the last write, or the records written after it would wait for a
    // later flush. Logging comes afterwards and leaves the store unchanged.
    Prefs().Flush();
    if (hub.LogsAllKeysOnSave())
        PlayerPrefsWrapper::LogAllActiveKeys();
}

void SaveLoadManager::SaveAllBuildings(GlobalControl& hub, std::span<const Ref<BuildingSlot>> allSlots) {
    BuildingSaveStore::SaveAllBuildings(hub.CurrentLevelIndex(), allSlots);
}

void SaveLoadManager::SaveXPData(GlobalControl& hub) {
    if (const UnitXPManager* experience = hub.GetUnitXPManager())
        experience->SaveState();
}

BuildingSaveData SaveLoadManager::GetBuildingData(int slotId) {
    // Without a hub (a slot placed in a scene of its own) the first level's kingdom is read.
    const int levelIndex = GlobalControl::HasInstance() ? GlobalControl::Instance()->CurrentLevelIndex() : 0;
    return BuildingSaveStore::GetBuildingData(levelIndex, slotId);
}

// Chooses the level by the same rule as GetBuildingData, so the text kept is that of the level the
// slot was read from, provided the current level has not changed in between.
void SaveLoadManager::KeepBuildingDataAfterDropping(const std::string& problem) {
    const int levelIndex = GlobalControl::HasInstance() ? GlobalControl::Instance()->CurrentLevelIndex() : 0;
    BuildingSaveStore::KeepTextAfterDropping(levelIndex, problem);
}

void SaveLoadManager::SaveInventory(GlobalControl& hub) {
    if (const Inventory* inventory = hub.GetInventory())
        inventory->SaveInventory();
}

void SaveLoadManager::SaveUnitManager() {
    // Only the scene's own manager: a save must not bring a fresh, empty one into being.
    if (const UnitManager* cards = UnitManager::HasInstance() ? UnitManager::Instance() : nullptr)
        cards->SaveData();
}

void SaveLoadManager::SaveAdStatsBonus(GlobalControl& hub) {
    hub.GetAdStatsBonus().SaveAdStatsBonus();
}

void SaveLoadManager::SaveDailyLoginData(GlobalControl& hub) {
    hub.GetDailyLoginData().SaveDailyLoginData();
}

void SaveLoadManager::SaveResources(const GlobalControl& hub) {
    // This write goes past PlayerPrefsWrapper, so it does not add the key to the list that the
    // debug log prints. The chest dates below are written the same way.
    Prefs().SetString(SaveKey::GAME_RESOURCES_KEY, hub.GameResources().ToSavedText());
}

void SaveLoadManager::SaveLootBoxesData(const GlobalControl& hub) {
    PreferenceStore& store = Prefs();
    store.SetString(SaveKey::FREE_CHEST_DATE, JsonDateTime::Write(hub.NextFreeChestDate()));
    store.SetString(SaveKey::AD_CHEST_DATE, JsonDateTime::Write(hub.NextAdChestDate()));
}

LevelsResultsData SaveLoadManager::GetLevelsResultsData() {
    const std::string_view key = SaveKey::LEVELS_RESULTS_DATA;
    const auto text = SavedRecords::ReadText(key);
    if (!text)
        return LevelsResultsData{};
    auto read = LevelsResultsData::FromJson(*text);
    // Runs before the record is moved out on the next line, since it needs both the damage and
    // what could be read.
    SavedRecords::SetAsideDamaged(key, read.damage, read.record);
    // The record is a member of a local, not a local itself, so without the explicit move it would
    // be copied.
    return std::move(read.record);
}

}  // namespace orc::game
