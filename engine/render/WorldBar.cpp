/*
 * Guards the values a world bar accepts and lists the bar in its world's registry only while it is
 * enabled.
 */
#include "engine/render/WorldBar.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/WorldBarRegistry.h"

namespace orc {

void WorldBar::SetFraction(float fraction) {
    // NaN is tested first because std::clamp would pass it through; infinities clamp to 0 or 1.
    fraction_ = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
}

void WorldBar::SetSize(Vec2 size) {
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Warning("A world bar needs a positive size; '" + gameObject().Name() + "' keeps its size");
        return;
    }
    size_ = size;
}

void WorldBar::OnEnable() {
    world().System<WorldBarRegistry>().Add(*this);
}

void WorldBar::OnDisable() {
    world().System<WorldBarRegistry>().Remove(*this);
}

}  // namespace orc
