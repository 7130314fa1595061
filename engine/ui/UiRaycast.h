#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace orc {

class Canvas;
class GameObject;
class Graphic;
class World;

// One interface element under a screen point.
struct UiRaycastHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// Every interface element under a screen point (pixels, origin lower left), topmost first.
// An element counts when it is active, has an enabled graphic that is a raycast target,
// every control group above it blocks raycasts, and the point lies inside its rectangle and
// inside every mask above it. Elements of world-space canvases are hit where they show on
// screen through the main camera.
std::vector<UiRaycastHit> RaycastUI(const World& world, Vec2 screenPoint);

}  // namespace orc
