#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace orc {

class RectTransform;
class Scrollbar;

// A scrolling list: the content (usually a ListLayout or GridLayout that fits its rows) moves
// inside the viewport (by default the scroll view's own element; give it a RectMask so rows out
// of view are neither drawn nor pressed). The player drags it; a drag that starts on a row's
// button scrolls instead of pressing it. Normalized positions run 0..1: vertically 1 is the
// top of the content, horizontally 0 is its left end. The content never leaves the viewport's
// edges. The mouse wheel over it moves the content `ScrollSensitivity()` canvas units a notch.
// Linked scroll bars follow the content and move it. Give the content its pivot and
// anchors at the top (or left) so that rows added later grow it away from the view's start.
class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }

    Scrollbar* VerticalScrollbar() const { return verticalBar_.Get(); }
    void SetVerticalScrollbar(Scrollbar* bar);
    Scrollbar* HorizontalScrollbar() const { return horizontalBar_.Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);

    // Where the view is; content that fits in the viewport reads 1 vertically and 0 horizontally.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);

    // Keeps the content within the viewport and the scroll bars in step with it; runs after
    // every frame's Update, and at once when called.
    void Refresh();

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    static constexpr float kDefaultScrollSensitivity = 120;
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }

protected:
    void LateUpdate() override { Refresh(); }

private:
    // The part of the content that does not fit, and where the content stands, along an axis
    // (0 = x, 1 = y), in canvas units.
    struct AxisSpan {
        float hidden = 0;
        float offset = 0;  // viewport's lower (left) edge minus the content's
    };
    bool Span(int axis, AxisSpan& span) const;
    void SetNormalized(int axis, float position);
    void MoveContent(int axis, float canvasUnits);
    void ClampContent();
    void UpdateScrollbars();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> verticalBar_;
    Ref<Scrollbar> horizontalBar_;
    ScopedConnection verticalBarLink_;
    ScopedConnection horizontalBarLink_;
    bool horizontal_ = false;
    bool vertical_ = true;
    Vec2 dragStartPointer_{};
    Vec2 dragStartContent_{};
    float scrollSensitivity_ = kDefaultScrollSensitivity;
};

}  // namespace orc
