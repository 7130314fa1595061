#include "game/core/LevelMeshPreparation.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/battle/LevelController.h"
#include "game/battle/LevelSetup.h"
#include "game/core/GameScenes.h"
#include "game/persistence/SaveKey.h"

namespace orc::game {

std::optional<NavMeshInput> LevelNavInput(int levelID) {
    const LevelLayout* layout = FindLevelLayout(levelID);
    if (layout == nullptr)
        return std::nullopt;
    // Laid out by the game scene's own code, under the same parents, in a world of its own that is
    // never woken or stepped: the input is the one the level collects when it starts, bit for bit,
    // and nothing of the running game sees these objects.
    World scratch;
    NavMeshInput input;
    scratch.Build([&] {
        GameObject& root = scratch.CreateObject("Game");
        GameObject& levels = scratch.CreateObject("Levels", &root.transform());
        GameObject& level = scratch.CreateObject("Level " + std::to_string(levelID), &levels.transform());
        level.SetActive(false);
        auto* controller = level.AddComponent<LevelController>();
        controller->SetLevelID(levelID);
        LevelSetup::Build(level, *controller, *layout, nullptr);
        input = NavigationWorld::CollectInput(level, true);
    });
    if (input.groundRects.empty())
        return std::nullopt;
    return input;
}

int StartingLevelID() {
    const int index = Prefs().GetInt(SaveKey::CURRENT_LEVEL, 0);
    const bool known = index >= 0 && index < GameSceneLevelCount();
    return (known ? index : 0) + 1;
}

bool PrepareStartingLevelMesh(World& world) {
    std::optional<NavMeshInput> input = LevelNavInput(StartingLevelID());
    if (!input)
        return false;
    world.System<NavigationWorld>().Prepare(std::move(*input));
    return true;
}

}  // namespace orc::game
