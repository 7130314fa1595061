#include "game/battle/LevelSetupTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderable.h"
#include "game/battle/BattleTemplates.h"
#include "game/buildings/BuildingTemplateData.h"
#include "game/buildings/BuildingTemplates.h"
#include "game/ui/buildings/BuildingStatusRings.h"

namespace orc::game {

namespace {

// A building is about six units across and a little less deep; the collider is what a tap meets.
constexpr Vec3 kBuildingTapBox{6.0f, 4.0f, 5.0f};
// The empty slot is a low foundation.
constexpr Vec3 kEmptySlotTapBox{6.0f, 1.0f, 5.0f};

void DressBuilding(GameObject& root, const BuildingTemplateData& data) {
    root.AddComponent<Renderable>("building." + Enums::GetEnumName(data.buildingType));
    const bool empty = data.buildingType == Enums::BuildingType::Empty;
    const Vec3 box = empty ? kEmptySlotTapBox : kBuildingTapBox;
    root.AddComponent<BoxCollider>(box, Vec3{0.0f, box.y / 2, 0.0f});
    // The ring floats above the roof and lets taps through to the building below it.
    BuildingStatusRings::Dress(root, data);
}

}  // namespace

void RegisterLevelTemplates(World& world) {
    BattleTemplates::Register(world.templates());
    BuildingTemplates::Register(world.templates(), DressBuilding);
}

}  // namespace orc::game
