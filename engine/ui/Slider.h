#pragma once

#include "engine/core/Object.h"
#include "engine/ui/ControlAxis.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace orc {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill and/or a handle whose anchors
// follow the value, and set by the player by pressing or dragging along the slider.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    // Clamped to the range (and rounded, halves to even, with whole numbers). Listeners hear
    // of real changes only. NaN is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    ControlDirection Direction() const { return direction_; }
    void SetDirection(ControlDirection direction);
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(Vec2 screenPoint);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    ControlDirection direction_ = ControlDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    UiEvent<float> onValueChanged_;
};

}  // namespace orc
