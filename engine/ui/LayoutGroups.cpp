/*
 * Arranges the active direct children of an object by rewriting their anchors, size and anchored
 * position. ListLayout runs them one after another along an axis, and GridLayout fills rows of
 * equal cells. Both measure from the upper left corner with y growing downward, then negate it for
 * the rectangle's upward axis. Each Rebuild may finish by fitting the owner's own size to the
 * content.
 */
#include "engine/ui/LayoutGroups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace orc {
namespace {

std::vector<RectTransform*> ArrangedChildren(const Component& owner) {
    std::vector<RectTransform*> out;
    for (Transform* child : owner.transform().Children()) {
        GameObject& o = child->gameObject();
        if (!o.ActiveSelf())
            continue;
        if (RectTransform* rect = o.GetComponent<RectTransform>())
            out.push_back(rect);
    }
    return out;
}

// Places `rect` with its upper left corner at (x, -y) from the parent's upper left corner.
void PlaceFromTopLeft(RectTransform& rect, float x, float y, Vec2 size) {
    // The pivot offset makes the corner land right for any pivot. At x 10, y 20 with size 100x40
    // and a centred pivot, the position is (60, -40).
    const Vec2 p = rect.Pivot();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({x + p.x * size.x, -y - (1 - p.y) * size.y});
}

}  // namespace

void ListLayout::Rebuild() {
    RectTransform* self = GetComponent<RectTransform>();
    if (self == nullptr)
        return;
    const bool vertical = axis_ == ListAxis::Vertical;
    float along = vertical ? padding_.top : padding_.left;
    bool first = true;
    for (RectTransform* child : ArrangedChildren(*this)) {
        // Spacing goes before each child but the first, so none trails the last one.
        if (!first)
            along += spacing_;
        first = false;
        const Vec2 p = child->Pivot();
        const Vec2 size = child->SizeDelta();
        if (vertical) {
            if (stretch_) {
                // Anchors span the parent's width, so the size delta is the negative inset. With a
                // parent of 200, paddings 10 and 30 and a centred pivot, the width is 160 and the
                // position -10, which puts the left edge at 10.
                const float inset = padding_.left + padding_.right;
                child->SetAnchors({0, 1}, {1, 1});
                child->SetSizeDelta({-inset, size.y});
                child->SetAnchoredPosition({padding_.left - p.x * inset, -along - (1 - p.y) * size.y});
            } else {
                PlaceFromTopLeft(*child, padding_.left, along, size);
            }
            along += size.y;
        } else {
            if (stretch_) {
                const float inset = padding_.top + padding_.bottom;
                child->SetAnchors({0, 0}, {0, 1});
                child->SetSizeDelta({size.x, -inset});
                // Across the list the offset is measured from the bottom edge here, so the bottom
                // padding is used and the top one follows from the inset.
                child->SetAnchoredPosition({along + p.x * size.x, padding_.bottom - p.y * inset});
            } else {
                PlaceFromTopLeft(*child, along, padding_.top, size);
            }
            along += size.x;
        }
    }
    if (!fit_)
        return;
    // With no children this leaves just the two paddings.
    along += vertical ? padding_.bottom : padding_.right;
    Vec2 own = self->SizeDelta();
    (vertical ? own.y : own.x) = along;
    self->SetSizeDelta(own);
}

int GridLayout::EffectiveColumns() const {
    if (columns_ > 0)
        return columns_;
    const RectTransform* self = GetComponent<RectTransform>();
    if (self == nullptr)
        return 1;
    const float width = self->Size().x - padding_.left - padding_.right;
    const float step = cell_.x + spacing_.x;
    if (!(step > 0))
        return 1;
    // N cells have N - 1 gaps, so one spacing is added before dividing: width 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The small addend stops rounding error from losing a
    // column that fits exactly, and at least one column keeps Rebuild from dividing by zero.
    return std::max(1, static_cast<int>(std::floor((width + spacing_.x) / step + 1e-4f)));
}

void GridLayout::Rebuild() {
    RectTransform* self = GetComponent<RectTransform>();
    if (self == nullptr)
        return;
    const int columns = EffectiveColumns();
    const std::vector<RectTransform*> children = ArrangedChildren(*this);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        PlaceFromTopLeft(*children[i], padding_.left + static_cast<float>(column) * (cell_.x + spacing_.x),
                         padding_.top + static_cast<float>(row) * (cell_.y + spacing_.y), cell_);
    }
    if (!fit_)
        return;
    // Rounds up, so 7 children in 3 columns take 3 rows. No children give 0 rows, where the max
    // below keeps the gap count from going negative.
    const int rows = (static_cast<int>(children.size()) + columns - 1) / columns;
    const float height = padding_.top + padding_.bottom + static_cast<float>(rows) * cell_.y +
                         static_cast<float>(std::max(0, rows - 1)) * spacing_.y;
    // The width is kept, since an automatic column count is derived from it.
    self->SetSizeDelta({self->SizeDelta().x, height});
}

}  // namespace orc
