#pragma once

#include <functional>

#include "engine/core/fwd.h"
#include "engine/input/InputState.h"

namespace orc {

// Runs a World's frames the way the program's loop does: the input frame begins, the feed
// runs, then the world steps. For tests and scripts that act like a player.
class InputFrameDriver {
public:
    InputFrameDriver(World& world, InputState& input, double frameSeconds = 1.0 / 60.0);

    // One frame; `feed` plays the device's events for it.
    void Frame(const std::function<void(InputState&)>& feed = {});
    void Frames(int count);
    // A finger down in one frame and up in the next at the same place, as a quick tap arrives.
    void Tap(Vec2 position, int fingerId = 0);
    // The same with a mouse button.
    void Click(Vec2 position, int button = 0);
    // A finger dragged from `from` to `to` over `frames` frames of movement, then lifted.
    void Drag(Vec2 from, Vec2 to, int frames, int fingerId = 0);

    double Now() const { return now_; }
    double FrameSeconds() const { return frame_; }

private:
    World& world_;
    InputState& input_;
    double frame_;
    double now_;
};

}  // namespace orc
