#pragma once

#include <cmath>
#include <cstdint>

namespace orc {

// A point in navigation space: y is up, the ground lies in the x-z plane.
// The navigation layer keeps its own small vector so it depends on nothing above the base module;
// the scene component that wraps it converts to and from the scene's vectors.
struct NavVec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const NavVec3&, const NavVec3&) = default;
    friend NavVec3 operator+(NavVec3 a, NavVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend NavVec3 operator-(NavVec3 a, NavVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend NavVec3 operator*(NavVec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
};

inline float Distance(NavVec3 a, NavVec3 b) {
    const NavVec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Distance in the ground plane, ignoring height.
inline float HorizontalDistance(NavVec3 a, NavVec3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

inline float Length(NavVec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

inline bool IsFinite(NavVec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A handle to one agent of a NavCrowd, passed by value. `index1` is the slot index plus one, so the
// zero-initialised id is the null id. The generation changes every time a slot is freed, so an id kept
// after its agent was removed is rejected instead of reaching whichever agent reuses the slot.
struct NavAgentId {
    std::int32_t index1 = 0;
    std::uint16_t generation = 0;

    bool IsNull() const { return index1 == 0; }
    friend bool operator==(const NavAgentId&, const NavAgentId&) = default;
};

inline constexpr NavAgentId kNullNavAgentId{};

// Polygon handle of the navigation mesh (the same width as Detour's polygon reference).
using NavPolyRef = std::uint32_t;

}  // namespace orc
