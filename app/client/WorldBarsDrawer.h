#pragma once

#include <imgui.h>

#include <functional>
#include <vector>

#include "app/client/WorldBarLayout.h"

namespace orc {
struct RenderSnapshot;
class World;
}  // namespace orc

namespace orc::app {

// Draws the world's bars (health over the fighters) into the interface, under the screen's own
// canvases so the top and bottom bars of the interface stay on top of them: a background, the fill
// from the left, the number over the bar and the second label in a tag at its left end. Seen through
// the snapshot's main camera; nothing without one.
class WorldBarsDrawer {
public:
    // A font of about `pixels` high; bold or regular.
    using FontFor = std::function<ImFont*(bool bold, float pixels)>;

    explicit WorldBarsDrawer(FontFor fonts) : fonts_(std::move(fonts)) {}

    void Draw(ImDrawList& out, World& world, const RenderSnapshot& snapshot, float drawableHeight);
    // The bars of the last frame drawn, farthest first.
    const std::vector<WorldBarDraw>& Drawn() const { return bars_; }

private:
    FontFor fonts_;
    std::vector<WorldBarDraw> bars_;  // kept between frames for its storage
};

}  // namespace orc::app
