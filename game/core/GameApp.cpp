#include "game/core/GameApp.h"

#include "game/core/GameResourcesDatabase.h"
#include "game/core/GameScenes.h"

namespace orc::game {

std::string RegisterGame(World& world, const GameConfig& config) {
    if (const auto error = GameResourcesDatabase::LoadAndInstall(config.authoredDataDir))
        return error->Message();
    RegisterGameScenes(world);
    return {};
}

std::filesystem::path DefaultAuthoredDataDir() {
    return std::filesystem::path(ORC_SOURCE_DIR) / "data";
}

}  // namespace orc::game
