#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace orc {

class GameObject;
class World;

// One pointer in the current frame, as the devices report it.
struct PointerSample {
    int id = -1;  // PointerEventData::kMousePointer for the mouse, else the finger id
    Vec2 position{};
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool cancelled = false;  // the system took the touch away: released without a tap
};

// What a ray from the main camera through a screen point met in the 3D scene.
struct WorldPick {
    Ref<GameObject> object;
    Vec3 point{};
};

// The pointers of this frame from the installed input state: every touch when fingers are
// down (or lifting), otherwise the mouse with its primary button. The first sample is the
// primary pointer.
std::vector<PointerSample> ReadInputPointers();

// Casts a ray from the main camera through a screen point into the world's physics scene.
std::optional<WorldPick> PickWithMainCamera(World& world, Vec2 screenPoint, std::uint32_t layerMask,
                                            float maxDistance);

}  // namespace orc
