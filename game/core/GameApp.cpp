#include "game/core/GameApp.h"

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace orc::game {
namespace {

// Until the real scenes arrive, each placeholder scene only says what it is.
class PlaceholderScene : public Component {};

}  // namespace

std::string RegisterGame(World& world, const GameConfig&) {
    const char* names[] = {"Splash", "Loading", "StageMap", "Game"};
    for (int i = 0; i < 4; ++i) {
        world.scenes().Register(i, names[i], [name = std::string(names[i])](World& w) {
            w.CreateObject(name).AddComponent<PlaceholderScene>();
        });
    }
    return {};
}

std::filesystem::path DefaultAuthoredDataDir() { return std::filesystem::path(ORC_SOURCE_DIR) / "data"; }

}  // namespace orc::game
