#pragma once

#include <array>

#include "engine/base/Signal.h"

namespace orc {
class World;
}

namespace orc::game {

// The player's own settings: sound, window and interface. Kept in the preference store, read
// afresh on every question, so a change is the same everywhere at once; the game applies the
// sound settings itself, the desktop program the window, frame rate and interface scale.
class PlayerSettings {
public:
    static constexpr float kDefaultMusicVolume = 0.8f;
    static constexpr float kDefaultEffectsVolume = 1.0f;
    static constexpr float kVolumeStep = 0.1f;
    // The frame-rate caps offered, in order; 0 is no cap (the display's own rate).
    static constexpr std::array<int, 4> kFrameRateCaps{30, 60, 120, 0};
    static constexpr int kDefaultFrameRateCap = 60;
    // The interface sizes offered, in order. The layout fills the screen at 1; smaller sizes
    // leave room around it on a large monitor.
    static constexpr std::array<float, 3> kInterfaceScales{0.7f, 0.85f, 1.0f};
    static constexpr float kDefaultInterfaceScale = 1.0f;

    static float MusicVolume();
    static float EffectsVolume();
    static bool Muted();
    static bool Fullscreen();
    static int FrameRateCap();
    static float InterfaceScale();

    // Each stores the value (kept within its range, a cap or a scale not offered refused) and
    // announces the change.
    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);
    static void SetMuted(bool muted);
    static void SetFullscreen(bool fullscreen);
    static void SetFrameRateCap(int cap);
    static void SetInterfaceScale(float scale);
    // The next offered value after the current one, round to the first.
    static int NextFrameRateCap();
    static float NextInterfaceScale();

    // Fired after every change, with the store already holding the new value.
    static Signal<>& Changed();

    // Hands the sound settings to the world's audio: the group volumes and the mute switch.
    static void ApplySound(World& world);
};

}  // namespace orc::game
