/*
 * Feeds one progress value to a slider and a label, either of which may be absent, and signals
 * when the goal is reached. SetProgress carries all updates and ignores them once the goal is met.
 * ResetSlider, ShowSlider and HideSlider each turn loading on again.
 */
#include "game/core/LoadingBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/NumericExtensions.h"

namespace orc::game {

LoadingBar::LoadingBar(Slider* slider, Text* progressText) : _slider(slider), _progressText(progressText) {
    goalValue = 1.0f;
    ResetSlider();
}

void LoadingBar::ResetSlider() {
    // Must come before SetProgress, which would otherwise return early and leave the old progress
    // on display.
    isLoading = true;
    lastProgress = std::numeric_limits<float>::lowest();
    if (Slider* slider = _slider.Get())
        slider->SetRange(0.0f, 1.0f);
    SetProgress(0.0f);
}

float LoadingBar::CalculateProgress(float progress) {
    return std::clamp(progress, 0.0f, 1.0f);
}

void LoadingBar::SetProgress(float progress) {
    if (!isLoading)
        return;
    float value = CalculateProgress(progress);
    if (Slider* slider = _slider.Get())
        slider->SetValue(value);
    // The slider has taken the unrounded value; the goal check and the label use the rounded one,
    // so 0.996 becomes 1 and already finishes the load.
    value = NumericExtensions::ToTwoDecimalPlaces(value);
    lastProgress = value;
    if (value >= goalValue) {
        onLoadingFinished.Emit();
        isLoading = false;
    }
    if (Text* label = _progressText.Get())
        label->SetText(NumericExtensions::ToPercentString(value));
}

void LoadingBar::ShowSlider() {
    SetShown(true);
    isLoading = true;
}

void LoadingBar::HideSlider() {
    ResetSlider();
    SetShown(false);
}

void LoadingBar::SetShown(bool shown) {
    if (Slider* slider = _slider.Get())
        slider->gameObject().SetActive(shown);
    if (Text* label = _progressText.Get())
        label->gameObject().SetActive(shown);
}

}  // namespace orc::game
