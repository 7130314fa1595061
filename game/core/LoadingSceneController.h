#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/LoadingBar.h"

namespace orc {
class Slider;
class Text;
}  // namespace orc

namespace orc::game {

// Turns the engine's progress of a load held back at 0.9 into the bar's 0 to 1, passing on only
// values that moved forward.
class SceneLoadProgress {
public:
    static constexpr float kHeldProgress = 0.9f;

    // The load's progress with work it waits for besides (the level's navigation mesh, 0 to 1): the
    // engine's, but short of the held progress, in proportion, until that work is done.
    static float WithPreparation(float engineProgress, float preparationProgress);

    // The value to hand to the bar for this engine progress, or absent when the bar keeps its value.
    std::optional<float> Next(float engineProgress);
    float LastProgress() const { return _lastProgress; }

private:
    float _lastProgress = 0.0f;
};

// The loading scene: checks the version of the save, decides from the store whether a level run
// is under way and loads the game scene or the stage map while the bar shows the progress.
// Every change between map and level comes through here and gets the same decision.
class LoadingSceneController : public Component {
public:
    // The store version this build writes; a store of any other starts fresh (see StoreVersion).
    static constexpr std::string_view kPlayerPrefsVersion = "0.6";

    // Authored.
    void SetProgressViews(Slider* sliderBar, Text* progressText);

    // Absent until the scene started.
    LoadingBar* Bar() const { return _loadingBar.get(); }

protected:
    void Start() override;

private:
    static void CheckStoreVersion();
    // Build index of the scene to open; writes the first-start keys when they are missing.
    int DecideNextScene();
    void UnloadIfLoaded(int buildIndex);
    Routine LoadSceneWithProgress(int buildIndex);

    Ref<Slider> _sliderBar;
    Ref<Text> _progressText;
    std::unique_ptr<LoadingBar> _loadingBar;
    SceneLoadProgress _progress;
};

}  // namespace orc::game
