/*
 * Keeps one building place in step with its saved record. Start fetches the record and RestoreFrom
 * builds the matching child object; from then on the children themselves are the state, and
 * GetBuilding searches them whenever the slot is asked what stands on it. ToSaveData is the
 * reverse path, turning the building found and its upgrade levels back into a record.
 */
#include "game/buildings/BuildingSlot.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/BuildingTemplates.h"
#include "game/buildings/KingdomHub.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/persistence/SaveLoadManager.h"

namespace orc::game {

void BuildingSlot::Start() {
    RestoreFrom(SaveLoadManager::GetBuildingData(_slotID));
}

GameObject* BuildingSlot::CreateBuilding(Enums::BuildingType buildingType) {
    return BuildingTemplates::Instantiate(world(), buildingType, transform());
}

UpgradeableBuilding* BuildingSlot::GetBuilding() const {
    for (Transform* child : transform().Children()) {
        GameObject& object = child->gameObject();
        // An object marked for destruction can still be among the children; skipping it makes the
        // slot count as empty at once, also for ToSaveData.
        if (object.IsDestroyRequested())
            continue;
        if (auto* building = object.GetComponent<UpgradeableBuilding>())
            return building;
    }
    return nullptr;
}

GameObject* BuildingSlot::GetEmptyBuildingTutorialArrow() const {
    if (GetBuilding() != nullptr)
        return nullptr;
    for (Transform* child : transform().Children()) {
        GameObject& object = child->gameObject();
        if (object.IsDestroyRequested())
            continue;
        if (const auto* emptySlot = object.GetComponent<NewBuildingSlot>())
            return emptySlot->GetTutorialArrow();
    }
    return nullptr;
}

// Without a building the record keeps its defaults apart from the slot id. Its buildingType of 0
// then carries no meaning, since RestoreFrom looks at the slot type first.
BuildingSaveData BuildingSlot::ToSaveData() const {
    BuildingSaveData record;
    record.slotId = _slotID;
    if (const UpgradeableBuilding* building = GetBuilding()) {
        record.buildingSlotType = Enums::BuildingSlotType::Units;
        record.buildingType = building->BuildingType();
        for (const auto& [type, upgrade] : building->BuildingUpgrades())
            record.buildingUpgrades.emplace_back(type, upgrade->upgradeLevel);
    }
    return record;
}

// Adds a child without removing one that is already there, so the slot should hold no object when
// this is called.
void BuildingSlot::RestoreFrom(const BuildingSaveData& record) {
    if (record.buildingSlotType == Enums::BuildingSlotType::EmptySlot) {
        LoadNewBuildingSlot();
        return;
    }
    GameObject* object = CreateBuilding(record.buildingType);
    UpgradeableBuilding* building = object == nullptr ? nullptr : object->GetComponent<UpgradeableBuilding>();
    if (building == nullptr) {
        // A type that is no building (the empty-slot object itself) or one without a template:
        // the slot is offered for building again rather than left blank.
        Log::Warning("Building slot " + std::to_string(_slotID) + " was saved with the building type " +
                     Enums::GetEnumName(record.buildingType) +
                     ", which cannot stand on a slot; it is empty now");
        // The object made for the unusable type has to go, or it would stay beside the empty-slot
        // object.
        if (object != nullptr)
            world().Destroy(*object);
        LoadNewBuildingSlot();
        return;
    }
    const auto dropped = building->RestoreUpgradesData(record);
    if (!dropped.empty()) {
        std::string names;
        for (const auto type : dropped)
            names += (names.empty() ? "" : ", ") + Enums::GetEnumName(type);
        SaveLoadManager::KeepBuildingDataAfterDropping(
            "slot " + std::to_string(_slotID) + " (" + Enums::GetEnumName(record.buildingType) +
            ") was saved with upgrade(s) it cannot have: " + names);
    }
    // Reached only with a real building, so a failed restore is neither counted nor listed. The
    // farm goes through the count call but is kept out of the hub's list of unit buildings.
    GlobalControl* hub = KingdomHub();
    if (hub != nullptr && hub->GetBuildingManager() != nullptr)
        hub->GetBuildingManager()->CountRestoredBuilding(building->BuildingType());
    if (hub != nullptr && IsUnitsBuilding(building->BuildingType()))
        hub->AddUnitBuilding(*building);
    building->SetBuildingSlot(this);
}

}  // namespace orc::game
