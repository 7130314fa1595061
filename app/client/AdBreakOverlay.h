#pragma once

#include <optional>

namespace orc {
class AdBreakSdk;
}

namespace orc::app {

// Draws the desktop's advertisement break over the whole window: what kind of break it is, the
// seconds left with a bar, and a close button (a rewarded break closed early pays nothing). While
// it shows, the game behind it gets no input.
class AdBreakOverlay {
public:
    explicit AdBreakOverlay(AdBreakSdk& sdk) : sdk_(sdk) {}

    bool Showing() const;
    // Inside the interface's Dear ImGui frame.
    void Draw();

    // The close button as drawn in the last frame, in drawable pixels from the top left.
    struct Rect {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    std::optional<Rect> CloseButtonRect() const { return closeButton_; }

private:
    AdBreakSdk& sdk_;
    std::optional<Rect> closeButton_;
};

}  // namespace orc::app
