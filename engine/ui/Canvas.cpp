/*
 * Relates canvas units to screen pixels and to the world, along two paths chosen by the render
 * mode. Screen-space canvases multiply or divide by the scale factor, while world-space ones go
 * through the object's transform and then a projection to the screen. Enabling and disabling keep
 * the canvas listed in the world's CanvasRegistry.
 */
#include "engine/ui/Canvas.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiScreen.h"

namespace orc {

void Canvas::SetWorldSize(Vec2 size) {
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!(size.x > 0) || !(size.y > 0)) {
        Log::Warning("A world-space canvas needs a positive size; '" + gameObject().Name() +
                     "' keeps its size");
        return;
    }
    worldSize_ = size;
}

void Canvas::OnEnable() {
    world().System<CanvasRegistry>().Add(*this);
}

void Canvas::OnDisable() {
    world().System<CanvasRegistry>().Remove(*this);
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr)
            return false;
    }
    return true;
}

float Canvas::ScaleFactor() const {
    if (IsWorldSpace())
        return 1;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactorFor(InterfaceScreenSize()) : 1.0f;
}

Vec2 Canvas::Size() const {
    if (IsWorldSpace())
        return worldSize_;
    // A screen 1920 pixels wide at a scale factor of 2 is 960 units wide.
    return InterfaceScreenSize() / ScaleFactor();
}

Vec3 Canvas::CanvasPointToWorld(Vec2 canvasPoint) const {
    if (!IsWorldSpace())
        return {canvasPoint.x * ScaleFactor(), canvasPoint.y * ScaleFactor(), 0};
    // With size 100 by 100 and pivot (0.5, 0.5), the point (100, 50) becomes (50, 0).
    const Vec2 fromPivot{canvasPoint.x - worldPivot_.x * worldSize_.x,
                         canvasPoint.y - worldPivot_.y * worldSize_.y};
    return transform().TransformPoint({fromPivot.x, fromPivot.y, 0});
}

std::optional<Vec2> Canvas::CanvasPointToScreen(Vec2 canvasPoint) const {
    if (!IsWorldSpace())
        return canvasPoint * ScaleFactor();
    return ProjectWorldToScreen(world(), CanvasPointToWorld(canvasPoint));
}

}  // namespace orc
