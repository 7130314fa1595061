#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>

#include "app/client/SdlWindow.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

namespace orc::app {

// Turns SDL's events into the engine's input: the mouse is the primary pointer, fingers are
// touches, the wheel is the wheel, keys are keys. Positions become screen pixels from the
// bottom-left corner of the drawable (so they match the camera's mapping on HiDPI screens).
class InputBridge {
public:
    explicit InputBridge(InputState& state) : state_(state) {}

    // The window's size in SDL's coordinates and its drawable size in pixels.
    void SetSurface(PixelSize window, PixelSize drawable);
    void Feed(const SDL_Event& event);

    // Where a point in window coordinates (y down) lands on the engine's screen (y up).
    Vec2 ToScreen(float windowX, float windowY) const;
    // The same for a touch position given as fractions of the window.
    Vec2 TouchToScreen(float normalizedX, float normalizedY) const;

    static KeyCode KeyFor(SDL_Keycode key);
    // 0 left, 1 right, 2 middle, 3 and 4 side buttons; -1 for others.
    static int ButtonFor(Uint8 sdlButton);

    int FingersDown() const { return static_cast<int>(fingers_.size()); }

private:
    int FingerIdFor(SDL_TouchID touch, SDL_FingerID finger, bool create);

    InputState& state_;
    PixelSize window_{1, 1};
    PixelSize drawable_{1, 1};
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    int nextFinger_ = 0;
};

}  // namespace orc::app
