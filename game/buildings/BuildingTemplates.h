#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace orc {
class GameObject;
class TemplateRegistry;
class Transform;
class World;
}  // namespace orc

namespace orc::game {

struct BuildingTemplateData;

// The object templates of the building types, made from the authored building data: the
// empty-slot object, the gold farm and every unit building with its spawner. What a building
// looks like (model, collider for taps, timer ring, labels) is added by `dress`, which runs
// inside the template before the building wakes, so it may still set authored values.
struct BuildingTemplates {
    using Dressing = std::function<void(GameObject& root, const BuildingTemplateData& data)>;

    // The spawn point child of a unit building, where its units appear.
    static constexpr const char* kSpawnPointName = "SpawnPoint";

    // Registers one template per building record of the installed catalogue, under its name.
    static void Register(TemplateRegistry& templates, Dressing dress = {});
    // Builds one building from its record under `root`.
    static void Build(GameObject& root, const BuildingTemplateData& data);

    // A new object of the type's template under `parent`, at `position` (world space) or else at
    // the parent's origin. The whole building is made before any of its parts wakes, so each part
    // finds the others and its authored values on waking. Absent (logged) without a template.
    static GameObject* Instantiate(World& world, Enums::BuildingType type, Transform& parent,
                                   std::optional<Vec3> position = std::nullopt);
};

}  // namespace orc::game
