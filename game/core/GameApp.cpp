#include "game/core/GameApp.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"

#include "game/core/GameResourcesDatabase.h"
#include "game/core/GameScenes.h"

namespace orc::game {

std::string RegisterGame(World& world, const GameConfig& config) {
    if (const auto error = GameResourcesDatabase::LoadAndInstall(config.authoredDataDir))
        return error->Message();
    // Levels keep their layouts from start to start: their meshes are built once and kept.
    if (!config.playerDataDir.empty())
        world.System<NavigationWorld>().SetMeshCacheFolder(config.playerDataDir / kNavMeshCacheFolder);
    RegisterGameScenes(world);
    return {};
}

std::filesystem::path DefaultAuthoredDataDir() {
    return std::filesystem::path(ORC_SOURCE_DIR) / "data";
}

}  // namespace orc::game
