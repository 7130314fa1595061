#pragma once

#include <initializer_list>

#include "engine/core/Object.h"
#include "engine/ui/ControlAxis.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace orc {

class RectTransform;

// What sliders and scroll bars share: a value that listeners hear of when it really changes, a
// direction of growth, a handle that shows the value, and a track that the player presses or
// drags along to set it. Each control decides how a value is constrained and shown.
class AxisValueControl : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float Value() const { return value_; }
    // Constrained by the control; NaN is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    ControlDirection Direction() const { return direction_; }
    void SetDirection(ControlDirection direction);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }

protected:
    // Stores the constrained value and redraws; listeners hear only of a real change.
    void Set(float value, bool notify);

    virtual float Constrain(float value) const = 0;
    virtual void UpdateVisuals() = 0;
    // The pointer is at `along` (0..1) of the track, in the direction of growth.
    virtual void FollowPointerTo(float along) = 0;
    // What the pointer is measured along: by default the handle's parent.
    virtual const RectTransform* Track() const;
    // The parent of the first of `parts` that has one (they move inside it), else the control's own
    // rectangle.
    const RectTransform* TrackAround(std::initializer_list<const RectTransform*> parts) const;

private:
    void FollowPointer(Vec2 screenPoint);

    float value_ = 0;
    ControlDirection direction_ = ControlDirection::LeftToRight;
    Ref<RectTransform> handleRect_;
    UiEvent<float> onValueChanged_;
};

}  // namespace orc
