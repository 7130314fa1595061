#pragma once

#include <limits>

#include "engine/base/Signal.h"
#include "engine/core/Object.h"

namespace orc {
class Slider;
class Text;
}  // namespace orc

namespace orc::game {

// Drives a progress slider (range 0 to 1) and an optional percentage label while a scene loads,
// and says once when the goal is reached. Progress is taken only while loading.
class LoadingBar {
public:
    LoadingBar(Slider* slider, Text* progressText);

    void ResetSlider();
    void SetProgress(float progress);
    static float CalculateProgress(float progress);
    void ShowSlider();
    void HideSlider();

    bool IsLoading() const { return isLoading; }
    float LastProgress() const { return lastProgress; }
    float GoalValue() const { return goalValue; }

    // Sent once when the progress reaches the goal.
    Signal<>& OnLoadingFinishedCallback() { return onLoadingFinished; }

private:
    void SetShown(bool shown);

    Ref<Slider> _slider;
    Ref<Text> _progressText;
    float goalValue = 1.0f;
    float lastProgress = std::numeric_limits<float>::lowest();
    bool isLoading = false;
    Signal<> onLoadingFinished;
};

}  // namespace orc::game
