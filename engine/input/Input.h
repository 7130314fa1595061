#pragma once

#include "engine/input/InputState.h"

namespace orc {

// What game code reads: the installed InputState of the process. The program installs the
// state its device feeds; tests install a fresh one with ScopedInput. With nothing installed
// reads come from an idle built-in state, so nothing is ever pressed. Main thread only.
class Input {
public:
    static InputState& State();
    // nullptr goes back to the built-in state. The caller keeps ownership.
    static void Install(InputState* state);

    static int TouchCount() { return State().TouchCount(); }
    static Touch GetTouch(int index) { return State().GetTouch(index); }
    static Vec2 MousePosition() { return State().MousePosition(); }
    static Vec2 MouseDelta() { return State().MouseDelta(); }
    static Vec2 MouseScrollDelta() { return State().MouseScrollDelta(); }
    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
    static bool GetKey(KeyCode key) { return State().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
    static bool AnyKey() { return State().AnyKey(); }
    static bool AnyKeyDown() { return State().AnyKeyDown(); }
};

// Installs a fresh InputState for its lifetime and puts the previous one back.
class ScopedInput {
public:
    ScopedInput();
    ~ScopedInput();
    ScopedInput(const ScopedInput&) = delete;
    ScopedInput& operator=(const ScopedInput&) = delete;

    InputState& state() { return state_; }
    InputState& operator*() { return state_; }
    InputState* operator->() { return &state_; }

private:
    InputState state_;
    InputState* previous_;
};

}  // namespace orc
