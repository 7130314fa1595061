#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace orc {
struct RenderView;
class WorldBar;
}  // namespace orc

namespace orc::app {

// One world bar as it lands on the screen, in the interface's pixels (origin top left, y down).
struct WorldBarDraw {
    Vec2 min, max;  // the bar itself, background and fill
    float fraction = 0;
    Color fill, background;
    float depth = 0;  // along the view, for drawing the farthest first
    // Set only when the bar's labels are shown and large enough to read; they stay valid until the
    // bar changes them (drawn in the same frame).
    std::string_view onBar;
    std::string_view beside;
    float textPixels = 0;  // the labels' height
};

// Sizes on screen, in pixels. A far bar keeps a sliver that can be seen; labels come only once the
// bar is near enough for them to be read, and then the bar grows to hold its number.
struct WorldBarSizing {
    float minWidth = 14;
    float minHeight = 3;
    float maxWidth = 150;
    // The labels' height is this many times the bar's own height on screen, within these bounds;
    // labels that would come out smaller than `minShownText` are left out (the bar is too far off),
    // those between that and `minText` are drawn at `minText`.
    float textPerBarHeight = 2.2f;
    float minShownText = 7;
    float minText = 10;
    float maxText = 20;
};

// The visible bars of `bars` that `view` sees, farthest first, into `out` (its storage is kept
// between frames). `drawableHeight` is the interface's height in pixels, the same surface the
// view's pixel rectangle is on. Bars behind the eye or wholly off the view are left out.
void LayOutWorldBars(const std::vector<WorldBar*>& bars, const RenderView& view, float drawableHeight,
                     std::vector<WorldBarDraw>& out, const WorldBarSizing& sizing = {});

}  // namespace orc::app
