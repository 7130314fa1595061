#pragma once

#include "engine/core/Object.h"
#include "engine/ui/AxisValueControl.h"

namespace orc {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill and/or a handle whose anchors
// follow the value, and set by the player by pressing or dragging along the slider. Values are
// clamped to the range (and rounded, halves to even, with whole numbers).
class Slider : public AxisValueControl {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    // The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);

protected:
    float Constrain(float value) const override;
    void UpdateVisuals() override;
    void FollowPointerTo(float along) override;
    // The handle and the fill move inside their parents; those are the slider's track.
    const RectTransform* Track() const override;

private:
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fillRect_;
};

}  // namespace orc
