#pragma once

#include "engine/core/Math.h"

namespace orc {
class Button;
class GameObject;
class World;
}  // namespace orc

namespace orc::app {

// How a tap the bot wanted to make went.
enum class TapOutcome {
    Tapped,   // delivered at the point where the target shows on screen
    Moved,    // the target was off screen or hidden: the camera was moved over it, tap again
    Blocked,  // something else is in the way (the interface, another object); nothing was tapped
};

// The bot's fingers: taps delivered through the event system at the screen point where the target
// shows, exactly as a player's taps arrive. Nothing is called on the target directly.
struct AutoplayTaps {
    // Taps a 3D object (something with a collider: a slot, a building, a facility) where it shows
    // through the main camera. When it does not show in the open part of the screen, the camera is
    // moved over it instead, the way a player pans before tapping.
    static TapOutcome TapObject(World& world, GameObject& target);
    // Taps an interface button in the middle of its rectangle, when it is the topmost element
    // there.
    static TapOutcome TapButton(World& world, Button& button);
    // Taps a button that exists and can be pressed; true when the tap reached it.
    static bool TapIfReady(World& world, Button* button);

    // Keeps the camera's height and angle and moves it so that `point` shows in the middle of the
    // screen. False without a main camera.
    static bool CenterCameraOn(World& world, Vec3 point);
};

// The window of its type when one exists and is open: what the bot answers before it plays on.
template <typename Window>
Window* OpenWindow() {
    if (!Window::HasInstance())
        return nullptr;
    Window* window = Window::Instance();
    return window != nullptr && window->IsOpen() ? window : nullptr;
}

}  // namespace orc::app
