#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace orc {

class Canvas;
class GameObject;

// The 2D placement of an interface element inside its parent's rectangle. Anchors are
// fractions of the parent rectangle; the anchored position moves the pivot away from the
// point the anchors give; the size delta is what the element adds to the anchors' span.
// The object's local scale (x, y) scales the element about its pivot, so pop and pulse
// animations that scale a transform also scale what is drawn and what can be hit.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
    void SetSizeDelta(Vec2 sizeDelta) { sizeDelta_ = sizeDelta; }

    // A fixed-size element: both anchors at `anchor`, pivot there too, offset from it by `position`.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    // Fills the parent rectangle, less the given margins on every side.
    void Stretch(float margin = 0);

    // The element's rectangle in its own units, measured from its pivot.
    UiRect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }

    // The element's rectangle in the units of its canvas (origin at the canvas's lower left),
    // with every scale of the chain applied. Absent when the element is under no canvas.
    std::optional<UiRect> CanvasRect() const;
    // The same in screen pixels (origin lower left, y up); screen-space canvases only.
    std::optional<UiRect> ScreenRect() const;
    // A screen point in the element's own units, measured from its pivot (screen-space
    // canvases), e.g. to place a popup beside a 3D object: give it as the anchored position of
    // a child anchored at this element's pivot.
    std::optional<Vec2> ScreenToLocalPoint(Vec2 screenPoint) const;
    // The outermost canvas above (or on) this element, which defines its space.
    Canvas* RootCanvas() const;

    // The element's RectTransform, added on first use: every interface component needs one.
    static RectTransform& Of(GameObject& object);

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace orc
