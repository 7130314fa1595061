/*
 * Moves a content element behind a viewport by changing its anchored position, and keeps optional
 * scrollbars in step. Span measures how far the content overhangs the view; the normalized
 * positions, the clamping and the scrollbar values all build on it. Dragging and the wheel first
 * move the content freely, then call Refresh, which brings it back into range and updates the
 * bars. Measurements are in canvas units, while the anchored position is in the parent's units, so
 * each move divides by the parent's scale.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutFrame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace orc {
namespace {

constexpr int kX = 0;
constexpr int kY = 1;

float Along(Vec2 v, int axis) {
    return axis == kX ? v.x : v.y;
}
void SetAlong(Vec2& v, int axis, float value) {
    (axis == kX ? v.x : v.y) = value;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get())
        return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    verticalBar_ = bar;
    // Disconnecting comes before the null check, so a bar that is replaced or removed no longer
    // moves the content.
    verticalBarLink_.Disconnect();
    if (bar == nullptr)
        return;
    Ref<ScrollRect> self(this);
    verticalBarLink_ = bar->OnValueChanged().AddListener([self](float v) {
        // The listener goes through a Ref and checks it on each call instead of relying on a raw
        // `this`.
        if (ScrollRect* s = self.Get())
            s->SetVerticalNormalizedPosition(v);
    });
    UpdateScrollbars();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    horizontalBar_ = bar;
    horizontalBarLink_.Disconnect();
    if (bar == nullptr)
        return;
    Ref<ScrollRect> self(this);
    horizontalBarLink_ = bar->OnValueChanged().AddListener([self](float v) {
        if (ScrollRect* s = self.Get())
            s->SetHorizontalNormalizedPosition(v);
    });
    UpdateScrollbars();
}

// Measures one axis in canvas units: `hidden` is the content's size beyond the view's, and
// `offset` is how far the view's lower or left edge lies past the content's. Content 1000 tall in
// a view of 400 hides 600; offset 0 shows its bottom and offset 600 its top. Returns false when
// either rectangle is unavailable.
bool ScrollRect::Span(int axis, AxisSpan& span) const {
    const RectTransform* content = content_.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr)
        return false;
    const auto c = content->CanvasRect();
    const auto v = viewport->CanvasRect();
    if (!c || !v)
        return false;
    span.hidden = Along(c->Size(), axis) - Along(v->Size(), axis);
    span.offset = Along(v->min, axis) - Along(c->min, axis);
    return true;
}

float ScrollRect::VerticalNormalizedPosition() const {
    AxisSpan span;
    // Content that fits reports 1, the top; this also avoids dividing by zero.
    if (!Span(kY, span) || span.hidden <= 0)
        return 1;
    return Clamp01(span.offset / span.hidden);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    AxisSpan span;
    if (!Span(kX, span) || span.hidden <= 0)
        return 0;
    return Clamp01(span.offset / span.hidden);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalized(kY, position);
}
void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalized(kX, position);
}

void ScrollRect::SetNormalized(int axis, float position) {
    AxisSpan span;
    if (std::isnan(position) || !Span(axis, span))
        return;
    // Content that fits starts at the view's start: its top, or its left end.
    const float target = span.hidden > 0 ? Clamp01(position) * span.hidden : (axis == kY ? span.hidden : 0);
    // Moving the content by some amount lowers the offset by the same amount, hence current minus
    // target: going from 600 to 300 moves it by +300.
    MoveContent(axis, span.offset - target);
    UpdateScrollbars();
}

void ScrollRect::MoveContent(int axis, float canvasUnits) {
    RectTransform* content = content_.Get();
    if (content == nullptr || canvasUnits == 0)
        return;
    const Transform* parent = content->transform().Parent();
    const auto frame = parent != nullptr ? FrameOf(parent->gameObject()) : std::nullopt;
    // The parent's scale applies, not the content's own, because the anchored position is in the
    // parent's units: 30 canvas units under a scale of 0.5 become 60.
    const float scale = frame ? Along(frame->scale, axis) : 1.0f;
    if (scale == 0)
        return;
    Vec2 position = content->AnchoredPosition();
    SetAlong(position, axis, Along(position, axis) + canvasUnits / scale);
    content->SetAnchoredPosition(position);
}

// Handles only the axes that may scroll; the other keeps its position.
void ScrollRect::ClampContent() {
    for (int axis : {kX, kY}) {
        if (!(axis == kX ? horizontal_ : vertical_))
            continue;
        AxisSpan span;
        if (!Span(axis, span))
            continue;
        float target = span.offset;
        if (span.hidden <= 0) {
            // For content shorter than the view `hidden` is negative, and using it as the offset
            // lines up the top edges: 300 in a view of 400 gives -100, which leaves the gap of 100
            // below.
            target = axis == kY ? span.hidden : 0;
        } else {
            target = std::clamp(span.offset, 0.0f, span.hidden);
        }
        MoveContent(axis, span.offset - target);
    }
}

void ScrollRect::UpdateScrollbars() {
    const RectTransform* content = content_.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr)
        return;
    const Vec2 contentSize = content->CanvasRect().value_or(UiRect{}).Size();
    const Vec2 viewSize = viewport->CanvasRect().value_or(UiRect{}).Size();
    if (Scrollbar* bar = verticalBar_.Get()) {
        // The handle's share is the visible fraction, 0.4 for a view of 400 over content of 1000.
        // Empty content gives 1 instead of a division by zero.
        bar->SetSize(contentSize.y > 0 ? viewSize.y / contentSize.y : 1);
        // Setting the value silently matters: a notification would reach the listener above, which
        // moves the content and calls this method again.
        bar->SetValueWithoutNotify(VerticalNormalizedPosition());
    }
    if (Scrollbar* bar = horizontalBar_.Get()) {
        bar->SetSize(contentSize.x > 0 ? viewSize.x / contentSize.x : 1);
        bar->SetValueWithoutNotify(HorizontalNormalizedPosition());
    }
}

void ScrollRect::Refresh() {
    // Clamping goes first so that the bars show the corrected position.
    ClampContent();
    UpdateScrollbars();
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    // From where the finger went down, so the content stays under it.
    dragStartPointer_ = data.pressPosition;
    if (const RectTransform* content = content_.Get())
        dragStartContent_ = content->AnchoredPosition();
}

// Places the content from the positions saved by OnBeginDrag rather than adding up deltas, so
// overshoot that Refresh clamps away does not accumulate, and the content meets the pointer again
// when it comes back.
void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* content = content_.Get();
    const Canvas* canvas = content != nullptr ? content->RootCanvas() : nullptr;
    if (canvas == nullptr || canvas->IsWorldSpace())
        return;
    const Transform* parent = content->transform().Parent();
    const auto frame = parent != nullptr ? FrameOf(parent->gameObject()) : std::nullopt;
    const Vec2 scale = frame ? frame->scale : Vec2{1, 1};
    // Pixels become canvas units here and parent units below: 60 pixels at scale factor 2 are 30
    // canvas units, or 60 under a parent scale of 0.5.
    const Vec2 moved = (data.position - dragStartPointer_) / canvas->ScaleFactor();
    Vec2 position = content->AnchoredPosition();
    if (horizontal_ && scale.x != 0)
        position.x = dragStartContent_.x + moved.x / scale.x;
    if (vertical_ && scale.y != 0)
        position.y = dragStartContent_.y + moved.y / scale.y;
    content->SetAnchoredPosition(position);
    Refresh();
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    // A notch away from the user shows what lies above (vertically) or to the left.
    if (vertical_)
        MoveContent(kY, -data.scrollDelta.y * scrollSensitivity_);
    // The sign is opposite to the vertical case because showing what lies to the left means moving
    // the content right.
    if (horizontal_)
        MoveContent(kX, data.scrollDelta.x * scrollSensitivity_);
    Refresh();
}

}  // namespace orc
