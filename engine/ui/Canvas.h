#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace orc {

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // covers the screen, drawn over the 3D scene
    WorldSpace,          // a flat panel placed in the 3D scene (bars and rings over units)
};

// The root of a tree of interface elements. A screen-space canvas spans the whole screen in
// canvas units (the screen's pixels divided by the scale factor of a CanvasScaler on the same
// object, 1 without one). A world-space canvas is `WorldSize()` canvas units large, centred on
// its pivot at its object's position, lying in the object's local x/y plane; scale the object
// to choose how many world units one canvas unit takes.
//
// Canvases are ordered by sort order (higher on top); screen-space canvases are above every
// world-space one. A canvas placed below another canvas lays out and draws as a plain
// element of the outer one.
class Canvas : public Component {
public:
    CanvasRenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    bool IsWorldSpace() const { return renderMode_ == CanvasRenderMode::WorldSpace; }
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    Vec2 WorldSize() const { return worldSize_; }
    void SetWorldSize(Vec2 size);
    Vec2 WorldPivot() const { return worldPivot_; }
    void SetWorldPivot(Vec2 pivot) { worldPivot_ = pivot; }

    // True when no canvas sits above this one; only root canvases define a space.
    bool IsRootCanvas() const;
    // Canvas units to screen pixels (screen-space canvases).
    float ScaleFactor() const;
    // The canvas's extent in canvas units.
    Vec2 Size() const;

    // A canvas point in the world (world-space canvases; for screen-space ones, the point at
    // depth zero of the screen plane, which only tests need).
    Vec3 CanvasPointToWorld(Vec2 canvasPoint) const;
    // Where a canvas point shows on screen: scaled for screen-space canvases, projected through
    // the main camera for world-space ones (absent without a camera or behind it).
    std::optional<Vec2> CanvasPointToScreen(Vec2 canvasPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortOrder_ = 0;
    Vec2 worldSize_{100, 100};
    Vec2 worldPivot_{0.5f, 0.5f};
};

}  // namespace orc
