/*
 * Computes where elements land on their canvas. FrameOf climbs to the outermost canvas, takes its
 * CanvasRootFrame and applies ChildFrame once per level back down to the object. Sizes stay in
 * unscaled local units, while scale accumulates separately and is applied by ToCanvas.
 */
#include "engine/ui/LayoutFrame.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace orc {

UiRect LayoutFrame::CanvasRect() const {
    const Vec2 a = ToCanvas(local.min);
    const Vec2 b = ToCanvas(local.max);
    // A negative scale swaps the mapped corners, so each side is sorted again.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

LayoutFrame CanvasRootFrame(const Canvas& canvas) {
    const Vec2 size = canvas.Size();
    LayoutFrame frame;
    frame.origin = size * 0.5f;
    frame.local = {size * -0.5f, size * 0.5f};
    return frame;
}

LayoutFrame ChildFrame(const LayoutFrame& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (rt == nullptr)
        return parent;

    const UiRect& p = parent.local;
    const Vec2 anchorMin{p.min.x + p.Width() * rt->AnchorMin().x, p.min.y + p.Height() * rt->AnchorMin().y};
    const Vec2 anchorMax{p.min.x + p.Width() * rt->AnchorMax().x, p.min.y + p.Height() * rt->AnchorMax().y};
    const Vec2 span = anchorMax - anchorMin;
    // With a parent spanning -100..100, anchors at 0.25 and 0.75 land on -50 and 50; a size delta
    // of -20 then leaves a width of 80.
    const Vec2 size = span + rt->SizeDelta();
    const Vec2 pivot = rt->Pivot();
    // The anchored position is measured from the anchors' reference point for this pivot.
    const Vec2 pivotInParent =
        Vec2{anchorMin.x + span.x * pivot.x, anchorMin.y + span.y * pivot.y} + rt->AnchoredPosition();

    const Vec3 s = child.transform().LocalScale();
    LayoutFrame frame;
    // The pivot is mapped with the parent's scale alone; the child's own scale acts around that
    // pivot, not on its position.
    frame.origin = parent.ToCanvas(pivotInParent);
    frame.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    frame.local = UiRect::FromMinSize({-pivot.x * size.x, -pivot.y * size.y}, size);
    return frame;
}

std::optional<LayoutFrame> FrameOf(const GameObject& object) {
    // The chain from the outermost canvas down to the object.
    std::vector<const GameObject*> chain;
    std::size_t rootIndex = 0;
    bool found = false;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        chain.push_back(&t->gameObject());
        if (t->gameObject().GetComponent<Canvas>() != nullptr) {
            // Overwritten at every canvas met on the way up, so the outermost wins and nested
            // canvases are laid out like ordinary children.
            rootIndex = chain.size() - 1;
            found = true;
        }
    }
    if (!found)
        return std::nullopt;
    LayoutFrame frame = CanvasRootFrame(*chain[rootIndex]->GetComponent<Canvas>());
    // Starts just below the root and counts down to 0, the object itself; a root canvas skips the
    // loop.
    for (std::size_t i = rootIndex; i-- > 0;)
        frame = ChildFrame(frame, *chain[i]);
    return frame;
}

}  // namespace orc
