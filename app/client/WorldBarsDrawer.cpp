/*
 * Draws the world's bars into an ImGui draw list. LayOutWorldBars turns the registry's bars into
 * screen rectangles in bars_, already culled and sorted farthest first, and the loop paints them
 * in that order so nearer bars cover farther ones. Labels are views into text the bars own, so
 * laying out and drawing belong to the same frame.
 */
#include "app/client/WorldBarsDrawer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSnapshot.h"
#include "engine/render/WorldBarRegistry.h"

namespace orc::app {
namespace {

// Clamps before scaling, so a channel outside 0 to 1 cannot spill into its neighbour; 0.5 becomes
// 128.
ImU32 ToImColor(const Color& c) {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

constexpr ImU32 kText = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kShadow = IM_COL32(0, 0, 0, 200);
constexpr ImU32 kBesideText = IM_COL32(255, 214, 110, 255);
constexpr ImU32 kEdge = IM_COL32(0, 0, 0, 150);

// Text with a dark shadow below right, so it reads over grass, mud and the bar's own colour.
void ShadowedText(ImDrawList& out, ImFont* font, float pixels, ImVec2 at, ImU32 color,
                  std::string_view text) {
    // At least one pixel: 10 pixel text gives 1, 28 pixel text gives 2.
    const float offset = std::max(1.0f, std::round(pixels / 14));
    // A string_view need not end in a zero, so the end is passed along.
    out.AddText(font, pixels, {at.x + offset, at.y + offset}, kShadow, text.data(),
                text.data() + text.size());
    out.AddText(font, pixels, at, color, text.data(), text.data() + text.size());
}

}  // namespace

void WorldBarsDrawer::Draw(ImDrawList& out, World& world, const RenderSnapshot& snapshot,
                           float drawableHeight) {
    // Cleared before the early return, so Drawn() does not keep showing an older frame's bars.
    bars_.clear();
    const WorldBarRegistry* registry = world.FindSystem<WorldBarRegistry>();
    if (registry == nullptr || snapshot.mainView < 0)
        return;
    LayOutWorldBars(registry->Bars(), snapshot.views[static_cast<std::size_t>(snapshot.mainView)],
                    drawableHeight, bars_);
    for (const WorldBarDraw& bar : bars_) {
        const ImVec2 lo{std::round(bar.min.x), std::round(bar.min.y)};
        const ImVec2 hi{std::round(bar.max.x), std::round(bar.max.y)};
        out.AddRectFilled(lo, hi, ToImColor(bar.background));
        if (bar.fraction > 0) {
            // One pixel of the background shows round the fill once the bar is tall enough to spare it.
            const float inset = hi.y - lo.y >= 6 ? 1.0f : 0.0f;
            // For a bar from 100 to 140 with inset 1 and fraction 0.5, the fill ends at 101 + 38 *
            // 0.5 = 120.
            const float right = lo.x + inset + (hi.x - lo.x - 2 * inset) * bar.fraction;
            out.AddRectFilled({lo.x + inset, lo.y + inset}, {right, hi.y - inset}, ToImColor(bar.fill));
        }
        // The layout leaves textPixels at 0 when labels are hidden or too small; such a bar gets
        // no edge either.
        if (bar.textPixels <= 0)
            continue;
        out.AddRect(lo, hi, kEdge);
        if (!bar.onBar.empty()) {
            ImFont* font = fonts_(true, bar.textPixels);
            const ImVec2 size = font->CalcTextSizeA(bar.textPixels, FLT_MAX, 0, bar.onBar.data(),
                                                    bar.onBar.data() + bar.onBar.size());
            ShadowedText(out, font, bar.textPixels,
                         {std::round((lo.x + hi.x - size.x) / 2), std::round((lo.y + hi.y - size.y) / 2)},
                         kText, bar.onBar);
        }
        if (!bar.beside.empty()) {
            ImFont* font = fonts_(true, bar.textPixels);
            const ImVec2 size = font->CalcTextSizeA(bar.textPixels, FLT_MAX, 0, bar.beside.data(),
                                                    bar.beside.data() + bar.beside.size());
            const float pad = std::round(bar.textPixels / 4);
            // The tag ends one pixel left of the bar and grows leftwards with its text.
            const ImVec2 tagHi{lo.x - 1, hi.y};
            const ImVec2 tagLo{tagHi.x - size.x - 2 * pad, lo.y};
            out.AddRectFilled(tagLo, tagHi, ToImColor(bar.background));
            ShadowedText(out, font, bar.textPixels, {tagLo.x + pad, std::round((lo.y + hi.y - size.y) / 2)},
                         kBesideText, bar.beside);
        }
    }
}

}  // namespace orc::app
