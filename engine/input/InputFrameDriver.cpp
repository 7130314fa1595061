/*
 * Plays scripted input into a World, one fixed-length frame at a time. The gestures are built from
 * Frame calls, so each returns only after the world has stepped through all of it.
 */
#include "engine/input/InputFrameDriver.h"
#include "engine/core/World.h"

#include <algorithm>

namespace orc {

// Starts from the later of the two clocks, so input time does not jump back.
InputFrameDriver::InputFrameDriver(World& world, InputState& input, double frameSeconds)
    : world_(world),
      input_(input),
      frame_(frameSeconds),
      now_(std::max(input.Now(), world.time().realtimeSinceStartup)) {}

void InputFrameDriver::Frame(const std::function<void(InputState&)>& feed) {
    now_ += frame_;
    // Must come before the feed: it clears the per-frame presses and deltas, which would wipe
    // events fed earlier.
    input_.BeginFrame(now_);
    if (feed)
        feed(input_);
    world_.Step(frame_);
}

void InputFrameDriver::Frames(int count) {
    for (int i = 0; i < count && !world_.QuitRequested(); ++i)
        Frame();
}

void InputFrameDriver::Tap(Vec2 position, int fingerId) {
    Frame([&](InputState& in) { in.TouchDown(fingerId, position); });
    Frame([&](InputState& in) { in.TouchUp(fingerId, position); });
}

void InputFrameDriver::Click(Vec2 position, int button) {
    Frame([&](InputState& in) { in.PressMouse(button, position); });
    Frame([&](InputState& in) { in.ReleaseMouse(button, position); });
}

void InputFrameDriver::Drag(Vec2 from, Vec2 to, int frames, int fingerId) {
    // Zero or fewer counts as one movement frame. A drag from 0 to 10 over 4 frames moves to 2.5,
    // 5, 7.5 and 10, and takes six frames with the down and the up.
    frames = std::max(frames, 1);
    Frame([&](InputState& in) { in.TouchDown(fingerId, from); });
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Frame([&](InputState& in) { in.TouchMove(fingerId, from + (to - from) * t); });
    }
    Frame([&](InputState& in) { in.TouchUp(fingerId, to); });
}

}  // namespace orc
