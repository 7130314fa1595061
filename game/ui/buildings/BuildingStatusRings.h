#pragma once

#include "game/core/Enums.h"

namespace orc {
class GameObject;
class TemplateRegistry;
}  // namespace orc

namespace orc::game {

class CircularProgressBarUI;
struct BuildingTemplateData;

// The timer rings that float above the buildings, made as part of each building's template: the
// farm's shows its gold per payment, a unit building's the Strength and Health of its next unit.
struct BuildingStatusRings {
    // Height of the ring's centre above the building's foot, in world units.
    static constexpr float kRingHeight = 8.5f;

    // A building template's dressing (BuildingTemplates::Dressing): adds the ring to the building
    // and makes it the building's status bar. The empty-slot object gets none.
    static void Dress(GameObject& root, const BuildingTemplateData& data);
    // The ring for a building of the type, made under `buildingRoot` and set as the status bar of
    // its UpgradeableBuilding; absent for the empty slot or an object that is no building.
    static CircularProgressBarUI* Attach(GameObject& buildingRoot, Enums::BuildingType buildingType);
    // Every building template of the installed catalogue, each with its ring.
    static void RegisterBuildingTemplates(TemplateRegistry& templates);
};

}  // namespace orc::game
