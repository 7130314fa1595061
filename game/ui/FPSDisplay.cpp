/*
 * Averages the frame rate over a short window of unscaled time, so slow motion or a pause does not
 * distort it.
 */
#include "game/ui/FPSDisplay.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace orc::game {

void FPSDisplay::Update() {
    _elapsed += Time::UnscaledDeltaTime();
    ++_frames;
    if (_elapsed < kRefreshSeconds)
        return;
    // For example, 30 frames in 0.5 seconds give 60.
    const int fps = static_cast<int>(std::lround(static_cast<float>(_frames) / _elapsed));
    if (Text* label = _label.Get())
        label->SetText(std::to_string(fps) + " FPS");
    _elapsed = 0.0f;
    _frames = 0;
}

}  // namespace orc::game
