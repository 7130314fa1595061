/*
 * Moves level kingdoms between the live slots and the preference store. Saving gathers a record
 * from each slot and reuses the last JSON text while nothing has changed; loading parses the
 * stored text afresh at every call and sets damaged text aside as it goes. The other reading
 * methods build on LoadCollection, except KeepTextAfterDropping, which works on the raw text.
 */
#include "game/buildings/BuildingSaveStore.h"

#include <algorithm>

#include "game/buildings/BuildingSlot.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {

namespace {

// The kingdom's text as last written, with the records it was written from. Most periodic saves
// find the kingdom as it was, and writing the same text again was half of what a save cost the
// frame; the store itself ignores a value equal to the one it holds.
struct LastWrittenKingdom {
    // -1 differs from level 0, so a first save of a kingdom without records still builds its text
    // although the two collections compare equal.
    int levelIndex = -1;
    BuildingSaveCollection collection;
    std::string text;
};

LastWrittenKingdom& LastWritten() {
    static LastWrittenKingdom last;
    return last;
}

}  // namespace

void BuildingSaveStore::SaveAllBuildings(int levelIndex, std::span<const Ref<BuildingSlot>> allSlots) {
    BuildingSaveCollection collection;
    for (const auto& slotRef : allSlots) {
        const BuildingSlot* slot = slotRef.Get();
        if (slot == nullptr)
            continue;
        BuildingSaveData record = slot->ToSaveData();
        if (record.buildingSlotType == Enums::BuildingSlotType::EmptySlot)
            PlayerPrefsWrapper::SetString(SaveKey::SLOT_TYPE(slot->SlotID()), "EmptySlot");
        collection.buildingSaveDatas.push_back(std::move(record));
    }
    LastWrittenKingdom& last = LastWritten();
    if (last.levelIndex != levelIndex || last.collection != collection) {
        // The text must be made before the move, which takes the records out of the local
        // collection.
        last.text = collection.ToJson();
        last.collection = std::move(collection);
        last.levelIndex = levelIndex;
    }
    // Written even when the text was reused, so a stored value that was changed or removed
    // meanwhile is put back.
    PlayerPrefsWrapper::SetString(SaveKey::BUILDING_DATA_LEVEL(levelIndex), last.text);
}

BuildingSaveCollection BuildingSaveStore::LoadCollection(int levelIndex) {
    const std::string key = SaveKey::BUILDING_DATA_LEVEL(levelIndex);
    const auto text = SavedRecords::ReadText(key);
    if (!text || text->empty())
        return {};
    auto read = BuildingSaveCollection::FromJson(*text);
    SavedRecords::SetAsideDamaged(key, read.damage, read.record);
    // The record is a member of a local, so without the explicit move the return would copy it.
    return std::move(read.record);
}

void BuildingSaveStore::SetAsideRecordsWithoutSlot(int levelIndex, const std::vector<int>& levelSlotIds) {
    BuildingSaveCollection collection = LoadCollection(levelIndex);
    std::vector<int> orphans;
    // With records for slots 1, 2 and 7 and a level that has 1 and 2, only 7 goes into orphans;
    // the two records left are what ToJson hands over below.
    std::erase_if(collection.buildingSaveDatas, [&](const BuildingSaveData& record) {
        const bool known =
            std::find(levelSlotIds.begin(), levelSlotIds.end(), record.slotId) != levelSlotIds.end();
        if (!known)
            orphans.push_back(record.slotId);
        return !known;
    });
    if (orphans.empty())
        return;
    std::string named;
    for (const int slot : orphans)
        named += (named.empty() ? "" : ", ") + std::to_string(slot);
    SavedRecords::SetAside(SaveKey::BUILDING_DATA_LEVEL(levelIndex),
                           RecordDamage{RecordDamage::Extent::Partly, "it has records for slot(s) " + named +
                                                                          ", which the level does not have"},
                           collection.ToJson());
}

void BuildingSaveStore::KeepTextAfterDropping(int levelIndex, const std::string& problem) {
    const std::string key = SaveKey::BUILDING_DATA_LEVEL(levelIndex);
    const auto text = SavedRecords::ReadText(key);
    if (!text)
        return;
    SavedRecords::SetAside(key, RecordDamage{RecordDamage::Extent::Partly, problem}, *text);
}

// Returns a copy because the collection dies with this call. Each call parses the whole level
// again, and a missing record comes back with slotId 0, not the id asked for.
BuildingSaveData BuildingSaveStore::GetBuildingData(int levelIndex, int slotId) {
    const BuildingSaveCollection collection = LoadCollection(levelIndex);
    if (const BuildingSaveData* record = collection.FindSlot(slotId))
        return *record;
    return BuildingSaveData{};
}

}  // namespace orc::game
