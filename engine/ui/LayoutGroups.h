#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace orc {

class RectTransform;

struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ListAxis { Vertical, Horizontal };

// Arranges the active children of its element in a row or a column, from the top (or the
// left), each at its own size along the axis (its size delta), with spacing between them.
// Hidden children take no room, so a list of reused rows shows only the rows in use. With
// `StretchChildren` they also fill the element across the axis; with `FitContent` the element
// grows or shrinks along the axis to hold them all (its anchors on that axis must meet, as for
// the content of a scroll view). Arranged every frame after Update; Rebuild() does it at once.
class ListLayout : public Component {
public:
    ListAxis Axis() const { return axis_; }
    void SetAxis(ListAxis axis) { axis_ = axis; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    const LayoutPadding& Padding() const { return padding_; }
    void SetPadding(const LayoutPadding& padding) { padding_ = padding; }
    bool StretchChildren() const { return stretch_; }
    void SetStretchChildren(bool stretch) { stretch_ = stretch; }
    bool FitContent() const { return fit_; }
    void SetFitContent(bool fit) { fit_ = fit; }

    void Rebuild();

protected:
    void LateUpdate() override { Rebuild(); }

private:
    ListAxis axis_ = ListAxis::Vertical;
    float spacing_ = 0;
    LayoutPadding padding_;
    bool stretch_ = true;
    bool fit_ = false;
};

// Arranges the active children in cells of one size, row by row from the upper left. With
// `Columns()` 0, as many columns as fit the element's width.
class GridLayout : public Component {
public:
    Vec2 CellSize() const { return cell_; }
    void SetCellSize(Vec2 size) { cell_ = size; }
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
    const LayoutPadding& Padding() const { return padding_; }
    void SetPadding(const LayoutPadding& padding) { padding_ = padding; }
    int Columns() const { return columns_; }
    void SetColumns(int columns) { columns_ = columns < 0 ? 0 : columns; }
    // Grow or shrink the element's height to hold every row.
    bool FitContent() const { return fit_; }
    void SetFitContent(bool fit) { fit_ = fit; }

    // The column count used for the element's current width.
    int EffectiveColumns() const;
    void Rebuild();

protected:
    void LateUpdate() override { Rebuild(); }

private:
    Vec2 cell_{100, 100};
    Vec2 spacing_{};
    LayoutPadding padding_;
    int columns_ = 0;
    bool fit_ = false;
};

}  // namespace orc
