#include "game/camera/Billboard.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace orc::game {

Camera* Billboard::GetCamera() const {
    if (!_cam)
        _cam = Camera::Main(world());
    return _cam.Get();
}

void Billboard::LateUpdate() {
    const Camera* camera = GetCamera();
    if (camera == nullptr)
        return;
    // The camera's own up keeps a label upright on screen even under a camera looking straight down.
    transform().LookAt(transform().Position() + camera->Forward(), camera->Up());
}

}  // namespace orc::game
