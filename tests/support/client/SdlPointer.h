#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "tests/support/client/ClientHarness.h"

namespace orc::app::testing {

// A player's pointer on the client's window: SDL events pushed into the queue the client reads,
// each step a frame apart, at engine screen points (pixels of the drawable from the bottom left).
struct SdlPointer {
    explicit SdlPointer(ClientHarness& harness) : harness(harness) {}

    // Screen pixels (from the bottom) to the window's coordinates (from the top).
    SDL_Point WindowPoint(Vec2 screen) const;
    // Moves there, presses and releases the left button. `which` tells who made the events
    // (SDL_TOUCH_MOUSEID for SDL's mouse copies of touches).
    void Click(Vec2 screen, Uint32 which = 0);
    // Presses the left button at `from`, moves to `to` in a few steps and releases it there.
    void Drag(Vec2 from, Vec2 to);
    // A finger down and up at the point.
    void Touch(Vec2 screen);
    // The pointer moved there and the wheel turned `notches` (positive: away from the user).
    void Wheel(Vec2 screen, float notches);
    // A key pressed and released.
    void Key(SDL_Keycode key);

    ClientHarness& harness;
};

// The middle of a developer panel button as drawn in the last frame, as an engine screen point;
// absent while the panel does not show it.
std::optional<Vec2> DeveloperPanelButton(ClientHarness& harness, const std::string& name);

// The middle of the advertisement break's close button as drawn in the last frame; absent while no
// break shows.
std::optional<Vec2> AdBreakCloseButton(ClientHarness& harness);

}  // namespace orc::app::testing
