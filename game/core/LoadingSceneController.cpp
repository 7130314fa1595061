#include "game/core/LoadingSceneController.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Scenes.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SavedRecords.h"
#include "game/persistence/StoreVersion.h"

namespace orc::game {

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
    StartCoroutine(LoadSceneWithProgress(DecideNextScene()));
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
    while (!operation->isDone) {
        if (const auto progress = _progress.Next(operation->progress)) {
            if (operation->progress >= SceneLoadProgress::kHeldProgress)
                operation->allowSceneActivation = true;
            _loadingBar->SetProgress(*progress);
        }
        co_await WaitForNextFrame{};
    }
}

}  // namespace orc::game
