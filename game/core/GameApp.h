#pragma once

#include <filesystem>
#include <string>

namespace orc {
class World;
}

namespace orc::game {

// The folder in the player's data folder where built navigation meshes are kept.
inline constexpr const char* kNavMeshCacheFolder = "navmesh-cache";

struct GameConfig {
    std::filesystem::path authoredDataDir;  // the data/ folder with the designers' JSON tables
    std::filesystem::path playerDataDir;    // where the save lives (for files next to it)
};

// Registers the game's scenes and object templates on a world. Returns an empty string, or a
// message naming what in the authored data is broken (then nothing was registered).
std::string RegisterGame(World& world, const GameConfig& config);

// The scene every run starts with.
inline constexpr int kStartScene = 0;

// Where the authored data is found when nobody says otherwise: next to the program's
// sources in a development build.
std::filesystem::path DefaultAuthoredDataDir();

}  // namespace orc::game
