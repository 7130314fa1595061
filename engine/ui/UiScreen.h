#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace orc {

class World;

// The screen the interface lays out for, in pixels (origin lower left, y up).
Vec2 InterfaceScreenSize();
// Where a world point shows on screen through the world's main camera; absent without a main
// camera or when the point is not in front of it.
std::optional<Vec2> ProjectWorldToScreen(World& world, Vec3 worldPoint);

}  // namespace orc
