#include "game/camera/CameraBounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace orc::game {

void CameraBounds::LateUpdate() {
    Transform& camera = transform();
    const Vec3 forward = camera.Rotation() * Vec3::Forward();
    // A camera that does not look down has no ground point in the middle of its view.
    if (forward.y > -0.05f)
        return;
    const Vec3 position = camera.Position();
    const Vec3 ground = position + forward * (position.y / -forward.y);
    const Vec3 kept{std::clamp(ground.x, _min.x, _max.x), 0, std::clamp(ground.z, _min.y, _max.y)};
    if (kept.x != ground.x || kept.z != ground.z)
        camera.SetPosition(position + (kept - ground));
}

}  // namespace orc::game
