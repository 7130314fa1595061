#pragma once

namespace orc::game {

// What containers need to know of a window without knowing its type: whether it is open (or
// opening). Every window answers it; look it up with GetComponent<WindowState>().
class WindowState {
public:
    virtual ~WindowState() = default;
    virtual bool IsWindowOpen() const = 0;
    // Closes it the way its close button does.
    virtual void ForceCloseWindow() = 0;
};

}  // namespace orc::game
