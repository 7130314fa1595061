/*
 * Maps between a control's direction of growth and the x or y axis of its rectangle. Reversed
 * directions are mirrored as 1 - value, both when writing anchors and when reading a pointer.
 */
#include "engine/ui/ControlAxis.h"

#include "engine/ui/RectTransform.h"

namespace orc {

void SetAxisAnchors(RectTransform& rect, ControlDirection direction, float from, float to) {
    if (IsReversed(direction)) {
        // Mirroring also swaps the ends, so min stays below max: [0, 0.3] becomes [0.7, 1]. The
        // temporary keeps the new start until the old one has been used.
        const float f = 1 - to;
        to = 1 - from;
        from = f;
    }
    Vec2 min = rect.AnchorMin();
    Vec2 max = rect.AnchorMax();
    if (IsVertical(direction)) {
        min.y = from;
        max.y = to;
    } else {
        min.x = from;
        max.x = to;
    }
    rect.SetAnchors(min, max);
}

std::optional<float> NormalizedPointerPosition(const RectTransform& track, ControlDirection direction,
                                               Vec2 screenPoint) {
    const auto screen = track.ScreenRect();
    if (!screen)
        return std::nullopt;
    const bool vertical = IsVertical(direction);
    const float length = vertical ? screen->Height() : screen->Width();
    if (!(length > 0))
        return std::nullopt;
    const float along = vertical ? screenPoint.y - screen->min.y : screenPoint.x - screen->min.x;
    const float t = Clamp01(along / length);
    return IsReversed(direction) ? 1 - t : t;
}

}  // namespace orc
