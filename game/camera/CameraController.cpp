/*
 * Finds the main camera and the jump script on first request and keeps them, and maps battlefield
 * points into interface space by going from world to screen and back out through the interface
 * camera.
 */
#include "game/camera/CameraController.h"

#include "engine/core/World.h"
#include "game/camera/CameraJumpScript.h"

namespace orc::game {

Camera* CameraController::MainCamera() const {
    // Looked up again whenever the reference is empty, so a failed search is retried on the next
    // call.
    if (!_mainCamera)
        _mainCamera = Camera::Main(world());
    return _mainCamera.Get();
}

CameraJumpScript* CameraController::GetCameraJumpScript() const {
    if (!_cameraJumpScript)
        _cameraJumpScript = world().FindFirst<CameraJumpScript>();
    return _cameraJumpScript.Get();
}

void CameraController::SetCameraJumpScript(CameraJumpScript* jumpScript) {
    _cameraJumpScript = jumpScript;
}

Vec3 CameraController::ConvertWorldPositionToUIPosition(Vec3 worldPos) const {
    const Camera* main = MainCamera();
    if (main == nullptr)
        return Vec3::Zero();
    const Vec3 screen = main->WorldToScreenPoint(worldPos);
    const Camera* ui = UICamera();
    return ui != nullptr ? ui->ScreenToWorldPoint(screen) : screen;
}

}  // namespace orc::game
