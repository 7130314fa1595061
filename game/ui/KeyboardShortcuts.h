#pragma once

#include "engine/core/Component.h"

namespace orc::game {

class WindowState;

// The keys a desktop player expects: Esc closes the topmost window or popup and opens the
// settings when none is open; M turns the sound off and on.
class KeyboardShortcuts : public Component {
public:
    // What Esc does.
    void Back();
    // The open window drawn over all others (highest canvas, then last among its siblings);
    // absent when none is open.
    WindowState* TopmostOpenWindow() const;

protected:
    void Update() override;
};

}  // namespace orc::game
