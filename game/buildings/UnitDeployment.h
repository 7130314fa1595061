#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/core/Enums.h"

namespace orc::game {

class LevelController;
class UpgradeableBuilding;

// Where the kingdom hands its soldiers over to the battle: the level's gathering area, a unit
// taken from its pool and sent there, and the stat block a building's next unit would get.
struct UnitDeployment {
    // The position of the level's main spawn point; absent without one.
    static std::optional<Vec3> GatheringCentre(const LevelController* level);
    // The main spawn point's active radius; 0 without one.
    static float GatheringRadius(const LevelController* level);
    // Takes a unit from the template's pool (kept across scene loads), puts it at the spawn
    // position and sends it to the gathering point with the building's upgrades. False when no
    // unit could be made.
    static bool Deploy(const TemplateRef& unitTemplate, Vec3 spawnPosition, Vec3 gatheringPoint,
                       UpgradeableBuilding* building);
    static float NextUnitStat(Enums::UnitNames unitName, const UpgradeableBuilding* building,
                              Enums::UnitStatTypes statType);
};

}  // namespace orc::game
