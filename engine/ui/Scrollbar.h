#pragma once

#include "engine/ui/AxisValueControl.h"

namespace orc {

// A scroll position 0..1 with a handle whose length is `Size()` of the track. Dragging along
// the bar moves the handle's centre under the pointer. Values are clamped to 0..1 and snapped
// to the steps when there are any.
class Scrollbar : public AxisValueControl {
public:
    float Size() const { return size_; }
    void SetSize(float size);  // clamped to 0..1
    // 0 or 1: continuous; n > 1: the value snaps to n evenly spaced positions.
    int NumberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps);

protected:
    float Constrain(float value) const override;
    void UpdateVisuals() override;
    void FollowPointerTo(float along) override;

private:
    float size_ = 0.2f;
    int steps_ = 0;
};

}  // namespace orc
