#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace orc::game {

// Where everything of one level stands, as the designers laid it out (data/level_layouts.json).
// Positions are in the level object's space; the ground is centred on the level's origin. Angles
// are degrees about the vertical axis, 0 facing +Z.

// A rectangle on the ground, centred on `center`, `sizeX` by `sizeZ`.
struct GroundRectLayout {
    Vec3 center;
    float sizeX = 0.0f;
    float sizeZ = 0.0f;

    bool Contains(Vec3 point) const;
};

// Something standing in the way: cut out of the walkable ground, shown with `look` when given.
struct ObstacleLayout {
    enum class Shape { Box, Circle };

    std::string look;
    Vec3 position;
    float yawDegrees = 0.0f;
    Shape shape = Shape::Box;
    float halfSizeX = 0.5f;
    float halfSizeZ = 0.5f;
    float radius = 0.5f;
    // The look's scale; 1 shows the model as designed.
    float lookSize = 1.0f;

    // Whether `point` (x and z) lies inside the footprint.
    bool Covers(Vec3 point) const;
};

// Decoration only: roads, trampled earth, ponds. Agents walk over it.
struct SceneryLayout {
    std::string look;
    Vec3 position;
    float yawDegrees = 0.0f;
    float sizeX = 1.0f;
    float sizeZ = 1.0f;
};

// A building place, the farm's place or a tap facility: a spot with a door direction.
struct PlaceLayout {
    Vec3 position;
    float yawDegrees = 0.0f;
};

struct BuildingSlotLayout {
    int slotID = 0;
    PlaceLayout place;
};

struct MainSpawnPointLayout {
    Vec3 position;
    float activeRadius = 15.0f;
};

// An enemy camp and the waves it spawns.
struct CampLayout {
    std::string name;
    Vec3 position;
    std::vector<Enums::EnemyUnitNames> mobs;
    int mobAmountMin = 1;
    int mobAmountMax = 1;
    float respawnTime = 30.0f;
    float strength = 1.0f;
    float spawnRadius = 5.0f;
    Vec3 lookingDirection{0.0f, 0.0f, -1.0f};
    bool immuneToSpells = false;
    // Clearing this camp's wave offers the finish of the level.
    bool decidesVictory = false;
};

// A stop of the intro camera flight: where the camera is and the ground point it looks at.
struct IntroWaypointLayout {
    Vec3 position;
    Vec3 lookAt;
};

struct LevelLayout {
    int levelID = 0;
    GroundRectLayout ground;
    std::vector<GroundRectLayout> walkable;
    std::vector<ObstacleLayout> obstacles;
    std::vector<SceneryLayout> scenery;
    std::vector<BuildingSlotLayout> buildingSlots;
    // The gold farm stands on a building slot of its own, so that its upgrades are saved.
    BuildingSlotLayout farmSlot;
    PlaceLayout sawmill;
    PlaceLayout quarry;
    // The town keep, for looks and as an obstacle.
    std::optional<PlaceLayout> castle;
    MainSpawnPointLayout mainSpawnPoint;
    // Where the camera goes (40 above it, turned as always) when it jumps to the town.
    Vec3 townJumpPosition;
    std::vector<CampLayout> camps;
    // Empty for a level without an intro flight.
    std::vector<IntroWaypointLayout> introFlight;

    // The camp that decides victory (the loader guarantees exactly one).
    const CampLayout* VictoryCamp() const;
};

}  // namespace orc::game
