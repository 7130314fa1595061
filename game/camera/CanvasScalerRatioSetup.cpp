/*
 * Chooses, once on Awake, whether the canvas scaler follows the screen's width or its height, by
 * comparing the screen's height-to-width ratio with the layout's.
 */
#include "game/camera/CanvasScalerRatioSetup.h"

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "game/core/Constants.h"

namespace orc::game {

void CanvasScalerRatioSetup::Awake() {
    _fullHDRes = {Constants::GAME_NATIVE_RESOLUTION.X, Constants::GAME_NATIVE_RESOLUTION.Y};
    if (!_canvasScaler)
        _canvasScaler = GetComponent<CanvasScaler>();
    CanvasScaler* scaler = _canvasScaler.Get();
    if (scaler == nullptr)
        return;
    // A 1536 x 2048 screen gives 1.33, below the layout's 1.78, so height is matched.
    const float screenRatio = static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width());
    const float layoutRatio = _fullHDRes.y / _fullHDRes.x;
    scaler->SetMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // 1 matches the height, 0 the width.
    scaler->SetMatchWidthOrHeight(screenRatio < layoutRatio ? 1.0f : 0.0f);
}

}  // namespace orc::game
