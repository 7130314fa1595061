#pragma once

#include "engine/core/Component.h"
#include "game/buildings/BuildingSaveData.h"
#include "game/core/Enums.h"

namespace orc {
class GameObject;
}

namespace orc::game {

class UpgradeableBuilding;

// One building place of a level. It holds either the empty-slot object or one building, and
// rebuilds itself from the level's saved kingdom when the level's scene starts.
class BuildingSlot : public Component {
public:
    // Authored: unique within the level, the key of the slot's saved record.
    int SlotID() const { return _slotID; }
    void SetSlotID(int slotID) { _slotID = slotID; }

    // The type's object template as a child of the slot; absent (logged) without a template.
    GameObject* CreateBuilding(Enums::BuildingType buildingType);
    GameObject* LoadNewBuildingSlot() { return CreateBuilding(Enums::BuildingType::Empty); }
    // Everything but the farm trains units.
    static bool IsUnitsBuilding(Enums::BuildingType buildingType) {
        return buildingType != Enums::BuildingType::Farm;
    }

    // The building standing on the slot; absent when it is empty (or its building is being sold).
    UpgradeableBuilding* GetBuilding() const;
    // The empty-slot object's tutorial arrow; absent when a building stands here.
    GameObject* GetEmptyBuildingTutorialArrow() const;

    // What the save keeps of this slot.
    BuildingSaveData ToSaveData() const;
    // Rebuilds the slot from its record: an empty-slot object, or the building with its levels,
    // counted by the building manager and (unless it is the farm) listed by the hub.
    void RestoreFrom(const BuildingSaveData& record);

protected:
    void Start() override;

private:
    int _slotID = 0;
};

}  // namespace orc::game
