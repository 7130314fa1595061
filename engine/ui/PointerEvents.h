#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace orc {

class GameObject;

// One pointer (the mouse or a finger) as the event system saw it this frame.
struct PointerEventData {
    static constexpr int kMousePointer = -1;

    int pointerId = kMousePointer;
    Vec2 position{};       // screen pixels, origin lower left
    Vec2 pressPosition{};  // where the press began
    Vec2 delta{};          // movement since last frame
    bool dragging = false;
    // Wheel notches of this frame (positive y is away from the user); scroll events only.
    Vec2 scrollDelta{};
    // For taps on the 3D scene: where the ray met the object, and the object hit (which may be
    // a child of the handler's object).
    std::optional<Vec3> worldPosition;
    Ref<GameObject> hitObject;
};

// Components that react to pointers implement these. The event system looks for a handler on
// the object that was hit, then on its parents, and uses the first active and enabled one,
// both for interface elements and for objects of the 3D scene.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A tap: the pointer went down and came up on the same handler.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Interface elements that follow a dragging pointer (sliders, scroll bars, scroll views).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
    // Handlers that answer at once (a slider's knob) skip the few pixels of slack that let a
    // tap wobble without turning into a drag.
    virtual bool UsesDragThreshold() const { return true; }
};

// Interface elements that move with the mouse wheel over them (scroll views).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace orc
