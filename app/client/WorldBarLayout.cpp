#include "app/client/WorldBarLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSnapshot.h"
#include "engine/render/WorldBar.h"

namespace orc::app {
namespace {

constexpr float kDigitWidth = 0.7f;  // of the text's height

// The bars lie scattered over memory, and reading one waits on a chain of misses: the bar, its object,
// its transform. Asking for each link a few bars ahead of its use overlaps those waits.
constexpr std::size_t kAhead = 6;

void FetchAhead(const std::vector<WorldBar*>& bars, std::size_t i) {
    if (i + 3 * kAhead < bars.size())
        __builtin_prefetch(bars[i + 3 * kAhead]);
    if (i + 2 * kAhead < bars.size())
        __builtin_prefetch(&bars[i + 2 * kAhead]->gameObject());
    if (i + kAhead < bars.size())
        __builtin_prefetch(&bars[i + kAhead]->transform());
}

}  // namespace

void LayOutWorldBars(const std::vector<WorldBar*>& bars, const RenderView& view, float drawableHeight,
                     std::vector<WorldBarDraw>& out, const WorldBarSizing& sizing) {
    out.clear();
    const Mat4 viewProj = view.projection * view.view;
    const ViewportRect& rect = view.pixelRect;
    // Pixels per world unit at unit depth along the view: what one unit up in front of the eye spans
    // on screen. Divided by a bar's depth, it sizes that bar (perspective or not).
    const Vec4 up = view.projection * Vec4{0, 1, -1, 1};
    const Vec4 ahead = view.projection * Vec4{0, 0, -1, 1};
    const float pixelsAtUnitDepth = (up.y - ahead.y) * 0.5f * rect.height;
    const float left = rect.x, right = rect.x + rect.width;
    const float top = drawableHeight - (rect.y + rect.height), bottom = drawableHeight - rect.y;

    for (std::size_t i = 0; i < bars.size(); ++i) {
        FetchAhead(bars, i);
        const WorldBar* bar = bars[i];
        if (!bar->Visible() || bar->IsDestroyRequested() || bar->gameObject().IsDestroyRequested())
            continue;
        const Vec3 p = bar->transform().Position();
        const Vec4 clip = viewProj * Vec4{p.x, p.y, p.z, 1};
        if (clip.w <= 1e-3f)
            continue;
        const float x = rect.x + (clip.x / clip.w * 0.5f + 0.5f) * rect.width;
        const float y = drawableHeight - (rect.y + (clip.y / clip.w * 0.5f + 0.5f) * rect.height);
        const float perUnit = pixelsAtUnitDepth / clip.w;
        const Vec2 size = bar->Size();
        // Clamped across, with its height following so the bar keeps its shape.
        const float across = std::max(size.x * perUnit, 1e-6f);
        float width = std::clamp(across, sizing.minWidth, sizing.maxWidth);
        float height = std::max(size.y * perUnit * width / across, sizing.minHeight);

        WorldBarDraw draw;
        const float natural = height * sizing.textPerBarHeight;
        const float text = std::clamp(natural, sizing.minText, sizing.maxText);
        if (bar->LabelsVisible() && natural >= sizing.minShownText) {
            draw.onBar = bar->LabelText(WorldBar::kOnBar);
            draw.beside = bar->LabelText(WorldBar::kBeside);
            draw.textPixels = text;
            if (!draw.onBar.empty()) {
                // Room for the number, whose digits are about this wide in the bold face.
                height = std::max(height, text + 2);
                width = std::max(width, text * (kDigitWidth * static_cast<float>(draw.onBar.size()) + 0.5f));
            }
        }
        // The beside tag hangs off the bar's left end; counted for the view test, roughly.
        const float reach = draw.beside.empty() ? width / 2 : width / 2 + text * 2.5f;
        if (x + reach < left || x - reach > right || y + height < top || y - height > bottom)
            continue;
        draw.min = {x - width / 2, y - height / 2};
        draw.max = {x + width / 2, y + height / 2};
        draw.fraction = bar->Fraction();
        draw.fill = bar->FillColor();
        draw.background = bar->BackgroundColor();
        draw.depth = clip.w;
        out.push_back(draw);
    }
    std::sort(out.begin(), out.end(),
              [](const WorldBarDraw& a, const WorldBarDraw& b) { return a.depth > b.depth; });
}

}  // namespace orc::app
