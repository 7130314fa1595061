/*
 * Ties the interface to the window: its size as floats, and world points projected through the
 * main camera to pixels.
 */
#include "engine/ui/UiScreen.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"

namespace orc {

Vec2 InterfaceScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

std::optional<Vec2> ProjectWorldToScreen(World& world, Vec3 worldPoint) {
    const Camera* camera = Camera::Main(world);
    if (camera == nullptr)
        return std::nullopt;
    const Vec3 screen = camera->WorldToScreenPoint(worldPoint);
    // Written as a negation so that a NaN depth is rejected too.
    if (!(screen.z > 0))
        return std::nullopt;
    return Vec2{screen.x, screen.y};
}

}  // namespace orc
