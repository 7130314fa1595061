/*
 * Keeps the process-wide pointer to the input state in use, with a built-in state behind it for
 * when the pointer is null.
 */
#include "engine/input/Input.h"

namespace orc {
namespace {
InputState g_idle;
InputState* g_installed = nullptr;
}  // namespace

InputState& Input::State() {
    return g_installed != nullptr ? *g_installed : g_idle;
}

void Input::Install(InputState* state) {
    g_installed = state;
}

ScopedInput::ScopedInput() : previous_(g_installed) {
    Input::Install(&state_);
}

// Nested scopes must end in reverse order, since each puts back the pointer it found.
ScopedInput::~ScopedInput() {
    Input::Install(previous_);
}

}  // namespace orc
