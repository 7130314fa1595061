#include "game/buildings/BuildingSaveStore.h"

#include "game/buildings/BuildingSlot.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {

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
    PlayerPrefsWrapper::SetString(SaveKey::BUILDING_DATA_LEVEL(levelIndex), collection.ToJson());
}

BuildingSaveCollection BuildingSaveStore::LoadCollection(int levelIndex) {
    const std::string key = SaveKey::BUILDING_DATA_LEVEL(levelIndex);
    const auto text = SavedRecords::ReadText(key);
    if (!text || text->empty())
        return {};
    auto read = BuildingSaveCollection::FromJson(*text);
    if (read.damage) {
        const bool partly = read.damage->extent == RecordDamage::Extent::Partly;
        SavedRecords::SetAside(key, *read.damage,
                               partly ? std::optional<std::string>(read.record.ToJson()) : std::nullopt);
    }
    return std::move(read.record);
}

BuildingSaveData BuildingSaveStore::GetBuildingData(int levelIndex, int slotId) {
    const BuildingSaveCollection collection = LoadCollection(levelIndex);
    if (const BuildingSaveData* record = collection.FindSlot(slotId))
        return *record;
    return BuildingSaveData{};
}

}  // namespace orc::game
