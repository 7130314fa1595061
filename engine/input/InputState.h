#pragma once

#include <bitset>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace orc {

// The pointer, touch and keyboard state one frame of the game reads, fed from the device by
// the client, or by tests and scripts, through the same calls.
//
// Frame protocol (the program's loop, and InputFrameDriver for tests):
//   1. BeginFrame(now)    this frame's edges are cleared and touches advance
//   2. feed calls         the device's events since the last frame, in order
//   3. World::Step        game code reads the state (through Input)
// So "down this frame" means "pressed between the previous BeginFrame and this one's Step".
//
// Nothing pressed between two frames is lost: a button pressed and released before a frame
// reads as both down and up in it; a finger that touches and lifts before a frame reads Began
// in it and Ended in the next; events for a finger whose touch is ending wait for the frame
// after it is gone. Unknown fingers, repeated key-downs (auto-repeat) and releases of what is
// not held are ignored. Positions are screen pixels from the bottom-left corner, y up.
class InputState {
public:
    static constexpr int kMouseButtons = 5;  // 0 left, 1 right, 2 middle, 3 and 4 side buttons

    // Successive taps count up (tapCount) when each begins within this time of the previous
    // tap's end and this close to it.
    float multiTapSeconds = 0.5f;
    float multiTapPixels = 60.0f;

    // Starts an input frame at real time `now` in seconds.
    void BeginFrame(double now);
    double Now() const { return now_; }

    // Feeding: the mouse.
    void MoveMouse(Vec2 position);
    void PressMouse(int button, Vec2 position);
    void ReleaseMouse(int button, Vec2 position);
    // Wheel notches; positive y is away from the user. Accumulates over the frame.
    void Wheel(float dy, float dx = 0.0f);

    // Feeding: fingers, identified by the device's finger id while down.
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId, Vec2 position);
    void TouchCancel(int fingerId);

    // Feeding: keys.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    // The window lost focus: every held key and button is released and every touch canceled.
    void ReleaseAll();

    // Reading.
    int TouchCount() const { return static_cast<int>(fingers_.size()); }
    // Touches in the order they began; outside 0..TouchCount()-1 a canceled touch of finger -1.
    Touch GetTouch(int index) const;
    Vec2 MousePosition() const { return mousePosition_; }
    Vec2 MouseDelta() const { return mouseDelta_; }
    Vec2 MouseScrollDelta() const { return scroll_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool AnyKey() const { return keysHeld_.any() || mouseHeld_.any(); }
    bool AnyKeyDown() const { return keysDown_.any() || mouseDown_.any(); }

private:
    struct Finger {
        Touch touch;
        std::optional<TouchPhase> endNextFrame;  // lifted in the frame it began
    };
    enum class TouchEvent { Down, Move, Up, Cancel };
    struct Deferred {
        TouchEvent event;
        int fingerId;
        Vec2 position;
    };
    struct LastTap {
        Vec2 position{};
        double endTime = -1e9;
        int count = 0;
    };

    Finger* FindFinger(int fingerId);
    // True (and queued) when the event must wait for a frame in which the finger's old touch
    // is gone.
    bool DeferIfEnding(TouchEvent event, int fingerId, Vec2 position);
    void Apply(TouchEvent event, int fingerId, Vec2 position);
    void EndTouch(Finger& finger, TouchPhase phase, Vec2 position);
    static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
    static bool ValidKey(KeyCode key) {
        return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeCount;
    }

    double now_ = 0;
    Vec2 mousePosition_{};
    Vec2 mouseDelta_{};
    Vec2 scroll_{};
    std::bitset<kMouseButtons> mouseHeld_, mouseDown_, mouseUp_;
    std::bitset<kKeyCodeCount> keysHeld_, keysDown_, keysUp_;
    std::vector<Finger> fingers_;  // in the order they began
    std::vector<Deferred> deferred_;
    LastTap lastTap_;
};

}  // namespace orc
