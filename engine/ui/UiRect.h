#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace orc {

// An axis-aligned rectangle given by its corners; y grows upwards like the screen's.
struct UiRect {
    Vec2 min{};
    Vec2 max{};

    static constexpr UiRect FromMinSize(Vec2 minCorner, Vec2 size) { return {minCorner, minCorner + size}; }

    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr Vec2 Size() const { return {Width(), Height()}; }
    constexpr Vec2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    constexpr bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    // Edges count as inside, so a tap on a button's border still hits it.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }

    UiRect Intersect(const UiRect& o) const {
        UiRect r{{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                 {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
        if (r.max.x < r.min.x)
            r.max.x = r.min.x;
        if (r.max.y < r.min.y)
            r.max.y = r.min.y;
        return r;
    }
    UiRect Scaled(float factor) const { return {min * factor, max * factor}; }

    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace orc
