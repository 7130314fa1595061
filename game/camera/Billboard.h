#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace orc::game {

// Keeps a world-space label (a health bar, a building's status) facing the same way as the camera,
// so it reads flat on the screen wherever it stands.
class Billboard : public Component {
public:
    // The camera to face along; the main camera unless set.
    Camera* GetCamera() const;
    void SetCamera(Camera* camera) { _cam = camera; }

protected:
    // After every frame's movement, the camera's included.
    void LateUpdate() override;

private:
    mutable Ref<Camera> _cam;
};

}  // namespace orc::game
