#pragma once

#include <functional>

namespace orc::game {

// Fixes the application's frame rate when its scene starts.
struct StartupSettings {
    static constexpr int TARGET_FRAME_RATE = 60;

    // `setTargetFrameRate` is the application's frame-rate setter.
    static void OnSceneStart(const std::function<void(int)>& setTargetFrameRate) {
        if (setTargetFrameRate)
            setTargetFrameRate(TARGET_FRAME_RATE);
    }
};

}  // namespace orc::game
