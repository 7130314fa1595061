#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/Enums.h"
#include "game/tutorial/TutorialArrow.h"

namespace orc {
class GameObject;
}

namespace orc::game {

class UpgradeableBuilding;

// The empty-slot object: tapping it opens the build window for its slot. It has a child
// named "TutorialArrow", the arrow the tutorial shows over empty slots.
class NewBuildingSlot : public Component, public IPointerClickHandler {
public:
    static constexpr const char* kTutorialArrowName = TutorialArrow::kObjectName;

    void OnPointerClick(const PointerEventData& data) override;
    GameObject* GetTutorialArrow() const;

    // Builds the type here when the wallet can pay for it: spends and counts it, places the
    // building on the slot in this object's place and removes this object. The build window's
    // row calls this; absent when nothing was built.
    UpgradeableBuilding* Build(Enums::BuildingType buildingType);
    // Places a building of the type on the empty slot's building slot (already paid for):
    // created there, linked to the slot and, unless it is the farm, listed by the hub.
    static UpgradeableBuilding* AddABuildingToSlot(GameObject& emptySlot, Enums::BuildingType buildingType);
};

}  // namespace orc::game
