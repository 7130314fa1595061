/*
 * Turns a level's authored layout into live objects under the level object. Build runs one helper
 * per group, and each makes its objects through Child, so that layout coordinates are used
 * unchanged as local positions. Objects the level needs later, such as the ground, the gathering
 * area and the decisive camp, are handed to the LevelController on the way. Walkable areas and
 * obstacles are only declared here as components; the controller builds the navigation from them
 * when the level starts. Nothing checks for earlier results, so a second Build on the same level
 * would add a second set of children.
 */
#include "game/battle/LevelSetup.h"
#include "game/audio/GameSounds.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/nav/NavSceneInput.h"
#include "engine/path/CameraPathAnimator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderable.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/LevelController.h"
#include "game/battle/LevelIntroFlight.h"
#include "game/battle/LevelLayout.h"
#include "game/battle/LevelSetupCamera.h"
#include "game/battle/LevelSetupFarm.h"
#include "game/battle/MainSpawnPointController.h"
#include "game/battle/MobSpawnController.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/ResourceFacility.h"
#include "game/buildings/TapControl.h"
#include "game/camera/CameraJumpScript.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/ui/HudEffectTemplates.h"

namespace orc::game {

namespace {

// The keep is a little larger than the other buildings.
constexpr float kCastleHalfSize = 3.5f;
// The ground's collider: a thin slab whose top is the ground.
constexpr float kGroundThickness = 0.2f;
// The facilities are tapped on a box about the size of their models.
constexpr Vec3 kFacilityTapBox{6.0f, 4.0f, 5.0f};

// Position and yaw are relative to the parent. Under an unturned, unscaled level at (100, 0, 0), a
// child at (5, 0, 2) stands at (105, 0, 2) in the world.
GameObject& Child(GameObject& parent, const std::string& name, Vec3 position, float yawDegrees = 0.0f) {
    GameObject& object = parent.world().CreateObject(name, &parent.transform());
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(Quat::Euler(0.0f, yawDegrees, 0.0f));
    return object;
}

// Takes half sizes: 3.0 and 2.4 cut a 6 by 4.8 rectangle. No angle is passed, as the turn is
// already on the object.
void AddBuildingFootprint(GameObject& object, float halfWidth, float halfDepth) {
    object.AddComponent<NavObstacle>()->SetBox(halfWidth, halfDepth);
}

void BuildGround(GameObject& level, LevelController& controller, const LevelLayout& layout) {
    GameObject& ground = Child(level, "Terrain", layout.ground.center);
    controller.SetGround(&ground);
    ground.SetLayer(TapControl::kTerrainLayer);
    ground.AddComponent<Renderable>("terrain.level")
        ->SetSize({layout.ground.sizeX, 1.0f, layout.ground.sizeZ});
    // The offset of half the thickness puts the slab between -0.2 and 0 in the ground's own space,
    // so a tap meets it at the height of the ground rather than 0.1 above it.
    ground.AddComponent<BoxCollider>(Vec3{layout.ground.sizeX, kGroundThickness, layout.ground.sizeZ},
                                     Vec3{0.0f, -kGroundThickness / 2, 0.0f});
    // The land around the level, so that the view never ends at the edge of the ground. Not on
    // the terrain layer: a tap out there is not a tap on the level.
    Child(level, "Surroundings", layout.ground.center)
        .AddComponent<Renderable>("terrain.surroundings")
        ->SetSize(std::max(layout.ground.sizeX, layout.ground.sizeZ));
    // Where agents may walk comes from these rectangles alone, not from the drawn terrain. The
    // terrain object gets no NavGround, so ground outside every rectangle is visible and tappable
    // but not offered for walking.
    for (std::size_t i = 0; i < layout.walkable.size(); ++i) {
        const GroundRectLayout& rect = layout.walkable[i];
        Child(level, "Walkable " + std::to_string(i + 1), rect.center)
            .AddComponent<NavGround>(rect.sizeX, rect.sizeZ);
    }
}

void BuildObstacles(GameObject& level, const LevelLayout& layout) {
    for (std::size_t i = 0; i < layout.obstacles.size(); ++i) {
        const ObstacleLayout& obstacle = layout.obstacles[i];
        GameObject& object =
            Child(level, "Obstacle " + std::to_string(i + 1), obstacle.position, obstacle.yawDegrees);
        auto* footprint = object.AddComponent<NavObstacle>();
        // Only the sizes of the chosen shape are read: a circle ignores the half sizes, a box
        // ignores the radius.
        if (obstacle.shape == ObstacleLayout::Shape::Circle) {
            footprint->SetCircle(obstacle.radius);
        } else {
            footprint->SetBox(obstacle.halfSizeX, obstacle.halfSizeZ);
        }
        // An obstacle without a look still blocks the way but draws nothing. The look's size
        // scales the model only; the footprint keeps its authored size.
        if (!obstacle.look.empty())
            object.AddComponent<Renderable>(obstacle.look)->SetSize(obstacle.lookSize);
    }
    // Scenery gets no NavObstacle, which is what lets agents walk over it. Its authored sizes
    // stretch the look along x and z, and the height factor stays 1.
    for (std::size_t i = 0; i < layout.scenery.size(); ++i) {
        const SceneryLayout& scenery = layout.scenery[i];
        GameObject& object =
            Child(level, "Scenery " + std::to_string(i + 1), scenery.position, scenery.yawDegrees);
        object.AddComponent<Renderable>(scenery.look)->SetSize({scenery.sizeX, 1.0f, scenery.sizeZ});
    }
}

void BuildSlots(GameObject& level, const LevelLayout& layout) {
    for (const BuildingSlotLayout& slot : layout.buildingSlots) {
        GameObject& object = Child(level, "Building Slot " + std::to_string(slot.slotID), slot.place.position,
                                   slot.place.yawDegrees);
        // The id comes from the layout, not from the position in the list, so reordering the slots
        // in the data does not renumber them.
        object.AddComponent<BuildingSlot>()->SetSlotID(slot.slotID);
        AddBuildingFootprint(object, LevelSetup::kBuildingHalfWidth, LevelSetup::kBuildingHalfDepth);
    }
    const BuildingSlotLayout& farm = layout.farmSlot;
    GameObject& object = Child(level, "Farm Slot", farm.place.position, farm.place.yawDegrees);
    object.AddComponent<BuildingSlot>()->SetSlotID(farm.slotID);
    // The farm's place is a BuildingSlot like the others, with the same footprint; this extra
    // component is what tells it apart.
    object.AddComponent<AuthoredFarmSlot>();
    AddBuildingFootprint(object, LevelSetup::kBuildingHalfWidth, LevelSetup::kBuildingHalfDepth);
}

// Builds the sawmill or the quarry, which differ only in component type, names, pop-up and sound.
// The pop-up point and the arrow are made before the facility component, because it is given
// references to both.
template <typename Facility>
void BuildFacility(GameObject& level, const char* name, const char* look, const PlaceLayout& place,
                   std::string_view popUpTemplate, const GameSounds::Sound& tapSound) {
    GameObject& object = Child(level, name, place.position, place.yawDegrees);
    object.AddComponent<AudioSource>()->SetClip(GameSounds::Clip(tapSound));
    object.AddComponent<Renderable>(look);
    // Raised by half its height, the box reaches from 0 to 4 above the facility's origin instead
    // of sinking halfway into the ground.
    object.AddComponent<BoxCollider>(kFacilityTapBox, Vec3{0.0f, kFacilityTapBox.y / 2, 0.0f});
    AddBuildingFootprint(object, LevelSetup::kBuildingHalfWidth, LevelSetup::kBuildingHalfDepth);
    GameObject& popUpPoint = Child(object, "ResourceSpawnPoint", {0.0f, LevelSetup::kPopUpHeight, 0.0f});
    // The arrow is placed at 5 + 2 = 7, two above the point where the yield pops up, so that the
    // two do not start at the same height.
    TutorialArrow& arrow = TutorialArrow::Create(object, LevelSetup::kPopUpHeight + 2.0f);
    auto* facility = object.AddComponent<Facility>();
    facility->SetResourceTemplate(TemplateRef{std::string(popUpTemplate)});
    facility->SetResourceSpawnPoint(&popUpPoint.transform());
    facility->SetTutorialArrow(&arrow.gameObject());
}

void BuildTown(GameObject& level, LevelController& controller, const LevelLayout& layout) {
    BuildFacility<Sawmill>(level, "Sawmill", "building.sawmill", layout.sawmill,
                           HudEffectTemplates::kWoodPopUp, GameSounds::kSawmill);
    BuildFacility<Quarry>(level, "Quarry", "building.quarry", layout.quarry, HudEffectTemplates::kStonePopUp,
                          GameSounds::kQuarry);
    // The keep is optional in the layout. Without one, neither the model nor its 7 by 7 footprint
    // is made.
    if (layout.castle) {
        GameObject& castle = Child(level, "Castle", layout.castle->position, layout.castle->yawDegrees);
        castle.AddComponent<Renderable>("building.castle");
        AddBuildingFootprint(castle, kCastleHalfSize, kCastleHalfSize);
    }
    GameObject& gathering = Child(level, "MainSpawnPoint", layout.mainSpawnPoint.position);
    gathering.AddComponent<MainSpawnPointController>()->SetActiveRadius(layout.mainSpawnPoint.activeRadius);
    gathering.AddComponent<Renderable>("marker.spawn");
    controller.SetMainSpawnPoint(&gathering);
    controller.SetCameraJumpTownPosition(&Child(level, "CameraJumpTownPosition", layout.townJumpPosition));
}

void BuildCamps(GameObject& level, LevelController& controller, const LevelLayout& layout) {
    for (const CampLayout& camp : layout.camps) {
        GameObject& object = Child(level, "Camp " + camp.name, camp.position);
        object.AddComponent<Renderable>("camp.orc");
        auto* spawner = object.AddComponent<MobSpawnController>();
        // The authored list is passed on entry by entry, so a mob type listed twice is added
        // twice.
        for (const Enums::EnemyUnitNames mob : camp.mobs)
            spawner->AddAvailableMob(TemplateRef{BattleTemplates::MobTemplateName(mob)});
        spawner->SetMobAmount(camp.mobAmountMin, camp.mobAmountMax);
        spawner->SetRespawnTime(camp.respawnTime);
        spawner->SetSpawnPointStrength(camp.strength);
        spawner->SetSpawnRadius(camp.spawnRadius);
        spawner->SetLookingDirection(camp.lookingDirection);
        spawner->SetIsImmuneToSpells(camp.immuneToSpells);
        // The controller holds one decisive camp and each call replaces the last, which relies on
        // the loader's guarantee of exactly one marked camp. It must be set before the
        // controller's Start, which connects to it.
        if (camp.decidesVictory)
            controller.SetVictoryConditionSpawnPoint(spawner);
    }
}

// The flight ends where the town view begins, so that the camera hands over without a jump.
void BuildIntroFlight(GameObject& level, const LevelLayout& layout, GameObject& flyingCamera) {
    if (layout.introFlight.empty())
        return;
    std::vector<CameraWaypoint> waypoints;
    // The camera looks along the line from the stop to its ground point: from (0, 40, 0) to (0, 0,
    // 30) the direction is (0, -40, 30). The two points must differ, or there is no direction to
    // look in.
    for (const IntroWaypointLayout& stop : layout.introFlight)
        waypoints.push_back({stop.position, Quat::LookRotation(stop.lookAt - stop.position)});
    const Vec3 town = layout.townJumpPosition;
    // One waypoint more than the layout lists, so even a single authored stop gives a full
    // segment. Height and rotation come from the camera code rather than the layout; only x and z
    // are the town's.
    waypoints.push_back({{town.x, CameraJumpScript::kJumpHeight, town.z}, GameCameraRig::Rotation()});
    auto* animator = level.AddComponent<CameraPathAnimator>();
    animator->SetWaypoints(std::move(waypoints));
    animator->SetAnimatedObject(&flyingCamera);
    // Added after the animator, because its Awake looks for the animator on the same object and
    // connects to its signals there.
    level.AddComponent<LevelIntroFlight>();
}

}  // namespace

void LevelSetup::Build(GameObject& level, LevelController& controller, const LevelLayout& layout,
                       GameObject* flyingCamera) {
    BuildGround(level, controller, layout);
    BuildObstacles(level, layout);
    BuildSlots(level, layout);
    BuildTown(level, controller, layout);
    BuildCamps(level, controller, layout);
    // Without a camera the level gets neither animator nor LevelIntroFlight; the controller then
    // finds no path and its first start goes ahead without a flight.
    if (flyingCamera != nullptr)
        BuildIntroFlight(level, layout, *flyingCamera);
}

}  // namespace orc::game
