/*
 * Turns a scroll value into handle anchors and a pointer position back into a value, both through
 * the part of the track, 1 - size, that the handle leaves free.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace orc {

float Scrollbar::Constrain(float value) const {
    float v = Clamp01(value);
    // Five steps give multiples of 0.25, so 0.6 becomes 0.5; a single step would divide by zero
    // here.
    if (steps_ > 1)
        v = std::nearbyint(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    return v;
}

void Scrollbar::SetSize(float size) {
    if (std::isnan(size))
        return;
    size_ = Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    steps_ = steps < 0 ? 0 : steps;
    SetValue(Value());
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = HandleRect();
    if (handle == nullptr)
        return;
    const float start = Value() * (1 - size_);
    SetAxisAnchors(*handle, Direction(), start, start + size_);
}

void Scrollbar::FollowPointerTo(float along) {
    // A full-length handle leaves nothing to scroll.
    if (size_ >= 1)
        return;
    // Inverts UpdateVisuals: with size 0.2, a pointer at 0.7 gives (0.7 - 0.1) / 0.8 = 0.75, and
    // the handle then spans 0.6 to 0.8.
    SetValue((along - size_ * 0.5f) / (1 - size_));
}

}  // namespace orc
