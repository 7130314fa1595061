#include "game/buildings/BuildingTemplates.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/buildings/FarmUpgradeableBuilding.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/SpawningNewUnitsBehaviour.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/tutorial/TutorialArrow.h"

namespace orc::game {

namespace {

// Where units leave a building, in its own space: in front of its door.
constexpr Vec3 kSpawnPointOffset{0.0f, 0.0f, 3.0f};
// Above the foundation and its sign, where the camera over the town sees it.
constexpr float kEmptySlotArrowHeight = 4.0f;

void BuildEmptySlot(GameObject& root) {
    root.AddComponent<NewBuildingSlot>();
    TutorialArrow::Create(root, kEmptySlotArrowHeight);
}

void BuildFarm(GameObject& root, const BuildingTemplateData& data) {
    auto* farm = root.AddComponent<FarmUpgradeableBuilding>();
    farm->SetBuildingType(Enums::BuildingType::Farm);
    const FarmSettings settings = data.farm.value_or(FarmSettings{});
    farm->SetBaseGenerationTime(settings.baseGenerationTime);
    farm->SetBaseGenerationAmount(settings.baseGenerationAmount);
}

void BuildUnitBuilding(GameObject& root, const BuildingTemplateData& data) {
    const UnitSpawnerSettings settings = data.spawner.value_or(UnitSpawnerSettings{});
    GameObject& exit = root.world().CreateObject(BuildingTemplates::kSpawnPointName, &root.transform());
    exit.transform().SetLocalPosition(kSpawnPointOffset);
    auto* spawner = root.AddComponent<SpawningNewUnitsBehaviour>();
    spawner->SetUnitTemplate(TemplateRef{settings.unitTemplate});
    spawner->SetUnitName(settings.unitName);
    spawner->SetBaseRespawnTime(settings.baseRespawnTime);
    spawner->SetRespawnTime(settings.respawnTime);
    spawner->SetSpawnPoint(&exit.transform());
    root.AddComponent<UpgradeableBuilding>()->SetBuildingType(data.buildingType);
}

}  // namespace

void BuildingTemplates::Build(GameObject& root, const BuildingTemplateData& data) {
    switch (data.buildingType) {
        case Enums::BuildingType::Empty:
            BuildEmptySlot(root);
            break;
        case Enums::BuildingType::Farm:
            BuildFarm(root, data);
            break;
        default:
            BuildUnitBuilding(root, data);
            break;
    }
}

GameObject* BuildingTemplates::Instantiate(World& world, Enums::BuildingType type, Transform& parent,
                                           std::optional<Vec3> position) {
    const BuildingTemplateData* authored = GameResourcesDatabase::GetBuildingTemplate(type);
    if (authored == nullptr) {
        Log::Error("No template is authored for the building type " + Enums::GetEnumName(type));
        return nullptr;
    }
    // Made as a root, which stays asleep until it is complete, and only then put in its place:
    // a template made straight under an active parent wakes part by part as it is assembled.
    GameObject* object = world.templates().Instantiate(authored->templateName);
    if (object == nullptr)
        return nullptr;
    // The template's own pose is its pose relative to the parent, as if it had been made there.
    object->transform().SetParent(&parent, false);
    if (position)
        object->transform().SetPosition(*position);
    return object;
}

void BuildingTemplates::Register(TemplateRegistry& templates, Dressing dress) {
    const GameResourcesDatabase* database = GameResourcesDatabase::Current();
    if (database == nullptr)
        return;
    for (const auto& [type, data] : database->Catalogue().buildingTemplates) {
        // The record lives as long as the installed catalogue, which outlives every scene.
        const BuildingTemplateData* record = &data;
        templates.Register(data.templateName, [record, dress](GameObject& root) {
            Build(root, *record);
            if (dress)
                dress(root, *record);
        });
    }
}

}  // namespace orc::game
