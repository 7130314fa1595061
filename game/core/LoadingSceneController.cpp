#include "game/core/LoadingSceneController.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/LevelMeshPreparation.h"
#include "game/core/Scenes.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SavedRecords.h"
#include "game/persistence/StoreVersion.h"

namespace orc::game {

float SceneLoadProgress::WithPreparation(float engineProgress, float preparationProgress) {
    return std::min(engineProgress, kHeldProgress * std::clamp(preparationProgress, 0.0f, 1.0f));
}

std::optional<float> SceneLoadProgress::Next(float engineProgress) {
    if (engineProgress >= kHeldProgress)
        return 1.0f;
    const float progress = engineProgress / kHeldProgress;
    if (progress <= _lastProgress)
        return std::nullopt;
    _lastProgress = progress;
    return progress;
}

void LoadingSceneController::SetProgressViews(Slider* sliderBar, Text* progressText) {
    _sliderBar = sliderBar;
    _progressText = progressText;
}

void LoadingSceneController::Start() {
    _loadingBar = std::make_unique<LoadingBar>(_sliderBar.Get(), _progressText.Get());
    CheckStoreVersion();
    const int nextScene = DecideNextScene();
    // The level's navigation mesh is built while this scene shows, so that the game scene's first
    // frame has it; started at once, it has every frame of the loading scene to get ready in.
    if (nextScene == Scenes::Game)
        PrepareStartingLevelMesh(world());
    StartCoroutine(LoadSceneWithProgress(nextScene));
}

void LoadingSceneController::CheckStoreVersion() {
    // Rows the store could not read are kept first, so the version check sees what they were.
    SavedRecords::KeepSkippedRows(Prefs().OpenReport().skipped);
    StoreVersion::Check(kPlayerPrefsVersion);
}

int LoadingSceneController::DecideNextScene() {
    PreferenceStore& store = Prefs();
    if (store.HasKey(SaveKey::FIRST_LOAD)) {
        if (!store.HasKey(SaveKey::IS_LEVEL_ACTIVE)) {
            UnloadIfLoaded(Scenes::Game);
            return Scenes::StageMap;
        }
        UnloadIfLoaded(Scenes::StageMap);
        return Scenes::Game;
    }
    store.SetInt(SaveKey::DIFFICULTY_LEVEL, 0);
    store.SetInt(SaveKey::CURRENT_LEVEL, 0);
    store.SetInt(SaveKey::IS_LEVEL_ACTIVE, 1);
    store.SetInt(SaveKey::FIRST_LOAD, 1);
    return Scenes::Game;
}

void LoadingSceneController::UnloadIfLoaded(int buildIndex) {
    SceneManager& scenes = world().scenes();
    if (scenes.IsLoaded(buildIndex))
        scenes.UnloadSceneAsync(buildIndex);
}

Routine LoadingSceneController::LoadSceneWithProgress(int buildIndex) {
    co_await WaitForNextFrame{};
    const auto operation = world().scenes().LoadSceneAsync(buildIndex);
    operation->allowSceneActivation = false;
    NavigationWorld& navigation = world().System<NavigationWorld>();
    while (!operation->isDone) {
        if (operation->progress >= SceneLoadProgress::kHeldProgress && !operation->allowSceneActivation) {
            // Activation comes in the same frame whatever the worker's pace, so that a run takes
            // the same frames on every machine (seeded runs replay frame for frame): a mesh not
            // ready by then is waited for here, still behind the loading screen.
            navigation.WaitForPreparation();
            operation->allowSceneActivation = true;
        }
        const float loaded =
            SceneLoadProgress::WithPreparation(operation->progress, navigation.PreparationProgress());
        if (const auto progress = _progress.Next(loaded))
            _loadingBar->SetProgress(*progress);
        co_await WaitForNextFrame{};
    }
}

}  // namespace orc::game
