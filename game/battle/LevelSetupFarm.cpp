/*
 * Puts a farm on a slot that holds no building: it notes the empty places under the slot, creates
 * the farm, ties it to the slot and only then destroys those places, so a failed creation leaves
 * them standing.
 */
#include "game/battle/LevelSetupFarm.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/BuildingTemplates.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/UpgradeableBuilding.h"

namespace orc::game {

void AuthoredFarmSlot::Start() {
    BuildingSlot* slot = GetComponent<BuildingSlot>();
    if (slot == nullptr || slot->GetBuilding() != nullptr)
        return;
    // Gathered before anything is created or destroyed, so this walk over the children does not
    // run while the hierarchy changes.
    std::vector<GameObject*> emptyPlaces;
    for (Transform* child : transform().Children()) {
        if (child->gameObject().GetComponent<NewBuildingSlot>() != nullptr)
            emptyPlaces.push_back(&child->gameObject());
    }
    GameObject* object = BuildingTemplates::Instantiate(world(), Enums::BuildingType::Farm, transform());
    auto* farm = object == nullptr ? nullptr : object->GetComponent<UpgradeableBuilding>();
    if (farm == nullptr) {
        // Without a farm template the place stays offered for building rather than left blank.
        Log::Error("The gold farm of slot " + std::to_string(slot->SlotID()) + " cannot be placed");
        // An object that lacks the farm component is removed again, so that no half-made building
        // stays behind.
        if (object != nullptr)
            world().Destroy(*object);
        return;
    }
    farm->SetBuildingSlot(slot);
    for (GameObject* empty : emptyPlaces)
        world().Destroy(*empty);
}

}  // namespace orc::game
