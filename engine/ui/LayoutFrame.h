#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace orc {

class Canvas;
class GameObject;
class RectTransform;

// Where an element's own coordinates land on its canvas: canvas point = origin + scale * local
// point, local points measured from the element's pivot. Computed top-down from the canvas.
struct LayoutFrame {
    Vec2 origin{};
    Vec2 scale{1, 1};
    UiRect local{};

    Vec2 ToCanvas(Vec2 localPoint) const {
        return {origin.x + scale.x * localPoint.x, origin.y + scale.y * localPoint.y};
    }
    // Axis-aligned even when a negative scale mirrors the element.
    UiRect CanvasRect() const;
};

// The frame of a root canvas: its whole rectangle, lower left at the canvas origin.
LayoutFrame CanvasRootFrame(const Canvas& canvas);
// The frame of a child laid out inside its parent's frame. An object without a RectTransform
// takes its parent's frame unchanged, so plain grouping objects do not disturb the layout.
LayoutFrame ChildFrame(const LayoutFrame& parent, const GameObject& child);
// The frame of any object below a root canvas, walking up to it; absent under no canvas.
std::optional<LayoutFrame> FrameOf(const GameObject& object);

}  // namespace orc
