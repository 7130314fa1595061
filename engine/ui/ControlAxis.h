#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace orc {

class RectTransform;

// Which way a slider or scroll bar grows.
enum class ControlDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline bool IsVertical(ControlDirection d) {
    return d == ControlDirection::BottomToTop || d == ControlDirection::TopToBottom;
}
inline bool IsReversed(ControlDirection d) {
    return d == ControlDirection::RightToLeft || d == ControlDirection::TopToBottom;
}

// Sets the anchors of `rect` along the direction's axis to the span [from, to] (fractions
// of the parent, measured in the direction of growth); the other axis is left as it is.
void SetAxisAnchors(RectTransform& rect, ControlDirection direction, float from, float to);

// Where a screen point lies along `track` in the direction of growth, 0..1 (clamped);
// absent when the track is not on a screen-space canvas or has no extent along the axis.
std::optional<float> NormalizedPointerPosition(const RectTransform& track, ControlDirection direction,
                                               Vec2 screenPoint);

}  // namespace orc
