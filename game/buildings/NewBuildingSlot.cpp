/*
 * Turns an empty slot into a building. A tap only opens the build window; Build then checks that
 * the purchase is possible, pays, places the building and removes the empty-slot object.
 * AddABuildingToSlot does the placing alone, without any payment, so it can also serve a building
 * that is already paid for. The new building becomes a sibling of the empty slot, under the same
 * parent and at the same position.
 */
#include "game/buildings/NewBuildingSlot.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/BuildingTemplates.h"
#include "game/buildings/KingdomHub.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/buildings/NewBuildingWindow.h"

namespace orc::game {

void NewBuildingSlot::OnPointerClick(const PointerEventData&) {
    if (NewBuildingWindow* window = NewBuildingWindow::FindInScene())
        window->ShowWindow(gameObject());
    TutorialManager::TryToAdvanceFrom(Enums::TutorialStep::Step2ClickEmptyBuidling);
}

GameObject* NewBuildingSlot::GetTutorialArrow() const {
    Transform* arrow = transform().Find(kTutorialArrowName);
    return arrow == nullptr ? nullptr : &arrow->gameObject();
}

UpgradeableBuilding* NewBuildingSlot::Build(Enums::BuildingType buildingType) {
    GlobalControl* hub = KingdomHub();
    BuildingManager* manager = hub == nullptr ? nullptr : hub->GetBuildingManager();
    // Once Build has succeeded this object is marked for destruction, so a second call before it
    // disappears is refused instead of paying twice.
    if (manager == nullptr || gameObject().IsDestroyRequested() ||
        !manager->CanBuildNewBuilding(buildingType))
        return nullptr;
    // Nothing is paid for a building that could not be placed.
    const BuildingTemplateData* authored = GameResourcesDatabase::GetBuildingTemplate(buildingType);
    // Both the catalogue entry and the template it names must exist, and this is checked before
    // BuildABuilding spends anything.
    if (authored == nullptr || !world().templates().Has(authored->templateName)) {
        Log::Error("The building type " + Enums::GetEnumName(buildingType) +
                   " has no object template to build");
        return nullptr;
    }
    manager->BuildABuilding(buildingType);
    UpgradeableBuilding* building = AddABuildingToSlot(gameObject(), buildingType);
    // Destruction comes last because placing the building still reads this object's parent,
    // position and world.
    world().Destroy(gameObject());
    return building;
}

UpgradeableBuilding* NewBuildingSlot::AddABuildingToSlot(GameObject& emptySlot,
                                                         Enums::BuildingType buildingType) {
    Transform* slot = emptySlot.transform().Parent();
    if (slot == nullptr)
        return nullptr;
    GameObject* object = BuildingTemplates::Instantiate(emptySlot.world(), buildingType, *slot,
                                                        emptySlot.transform().Position());
    // An instantiated object without an UpgradeableBuilding component is reported as null, just
    // like a failed instantiation.
    UpgradeableBuilding* building = object == nullptr ? nullptr : object->GetComponent<UpgradeableBuilding>();
    if (building == nullptr)
        return nullptr;
    // The slot component is searched for from the empty slot upwards, while that object is still
    // attached to its parent.
    building->SetBuildingSlot(emptySlot.GetComponentInParent<BuildingSlot>());
    if (BuildingSlot::IsUnitsBuilding(buildingType)) {
        if (GlobalControl* hub = KingdomHub())
            hub->AddUnitBuilding(*building);
    }
    return building;
}

}  // namespace orc::game
