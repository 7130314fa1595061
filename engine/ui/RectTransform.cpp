/*
 * Keeps an element's placement as plain fields and derives its rectangles on request. The setters
 * recompute nothing; the rectangle queries go through FrameOf at each call, and no result is
 * stored in the component. Screen conversions also need the root canvas, whose scale factor links
 * canvas units to pixels, and they give no result in world space.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutFrame.h"

namespace orc {

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

void RectTransform::Stretch(float margin) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    anchoredPosition_ = {};
    // The size delta is added to the anchors' span, hence the minus: a margin of 10 in a parent
    // 400 wide leaves 380.
    sizeDelta_ = {-2 * margin, -2 * margin};
}

UiRect RectTransform::LocalRect() const {
    if (auto frame = FrameOf(gameObject()))
        return frame->local;
    // Under no canvas there is no parent rectangle; the size delta is the whole size.
    const Vec2 minCorner{-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y};
    return UiRect::FromMinSize(minCorner, sizeDelta_);
}

std::optional<UiRect> RectTransform::CanvasRect() const {
    if (auto frame = FrameOf(gameObject()))
        return frame->CanvasRect();
    return std::nullopt;
}

std::optional<UiRect> RectTransform::ScreenRect() const {
    const Canvas* canvas = RootCanvas();
    if (canvas == nullptr || canvas->IsWorldSpace())
        return std::nullopt;
    auto rect = CanvasRect();
    if (!rect)
        return std::nullopt;
    return rect->Scaled(canvas->ScaleFactor());
}

std::optional<Vec2> RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const {
    const Canvas* canvas = RootCanvas();
    if (canvas == nullptr || canvas->IsWorldSpace())
        return std::nullopt;
    const auto frame = FrameOf(gameObject());
    // A zero scale flattens the element, and the division below could not undo that.
    if (!frame || frame->scale.x == 0 || frame->scale.y == 0)
        return std::nullopt;
    // Undoes the scaling from the outside in: at scale factor 2, screen x 300 is canvas x 150;
    // with the frame's origin at 100 and its scale 0.5, the result is 100.
    const Vec2 canvasPoint = screenPoint / canvas->ScaleFactor();
    return Vec2{(canvasPoint.x - frame->origin.x) / frame->scale.x,
                (canvasPoint.y - frame->origin.y) / frame->scale.y};
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (const Transform* t = &transform(); t != nullptr; t = t->Parent()) {
        // A canvas found further up replaces the one before, so the walk must go on to the top.
        if (Canvas* c = t->gameObject().GetComponent<Canvas>())
            root = c;
    }
    return root;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>())
        return *existing;
    return *object.AddComponent<RectTransform>();
}

}  // namespace orc
