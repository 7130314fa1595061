#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace orc::game {

class CameraJumpScript;

// The game scene's cameras in one place: the main camera over the battlefield, the interface
// camera, and the camera's jumps. Place it under a scene object so that it goes with the game scene.
class CameraController : public Singleton<CameraController> {
public:
    // The main camera unless another was set.
    Camera* MainCamera() const;
    void SetMainCamera(Camera* camera) { _mainCamera = camera; }
    // Absent when the interface is drawn straight onto the screen.
    Camera* UICamera() const { return _uiCamera.Get(); }
    void SetUICamera(Camera* camera) { _uiCamera = camera; }
    // The scene's camera jumps unless others were set; absent when the scene has none.
    CameraJumpScript* GetCameraJumpScript() const;
    void SetCameraJumpScript(CameraJumpScript* jumpScript);

    // The point of the interface's space that shows on screen where `worldPos` does through the
    // main camera. Without an interface camera the interface's space is the screen itself, so the
    // screen point comes back (pixels, and the depth in z). Zero without a main camera.
    Vec3 ConvertWorldPositionToUIPosition(Vec3 worldPos) const;

private:
    mutable Ref<Camera> _mainCamera;
    Ref<Camera> _uiCamera;
    mutable Ref<CameraJumpScript> _cameraJumpScript;
};

}  // namespace orc::game
