#pragma once

#include <optional>

#include "engine/nav/NavMeshInput.h"

namespace orc {
class World;
}

namespace orc::game {

// The level's navigation mesh is the costliest part of entering the game scene; the loading scene has
// it built on a worker thread while it shows, and the level takes the ready mesh when it starts.

// The walkable ground and obstacles of the authored level `levelID` as the game scene lays it out;
// absent for a level without a layout or without walkable ground (which keeps the navigation it has).
std::optional<NavMeshInput> LevelNavInput(int levelID);

// The level the game scene will start: the one the store names, or the first when that is none of them.
int StartingLevelID();

// Starts building the starting level's mesh (see NavigationWorld::Prepare); false when it has none.
bool PrepareStartingLevelMesh(World& world);

}  // namespace orc::game
