#include "game/battle/LevelSetupCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraJumpScript.h"
#include "game/camera/ControlCamera.h"
#include "game/camera/MoveWithArrows.h"

namespace orc::game {

GameObject& GameCameraRig::Build(World& world, Transform& sceneRoot) {
    // Under the scene's root, not a root itself: the cameras belong to the game scene and go with it.
    GameObject& cameras = world.CreateObject("Cameras", &sceneRoot);
    GameObject& main = world.CreateObject("Main Camera", &cameras.transform());
    main.SetTag(Camera::kMainCameraTag);
    auto* camera = main.AddComponent<Camera>();
    camera->SetFieldOfView(kFieldOfViewDegrees);
    camera->SetClipPlanes(0.5f, kFarPlane);
    camera->SetBackgroundColor(kHazeColor);
    main.AddComponent<CameraJumpScript>();
    main.AddComponent<CameraController>();
    main.AddComponent<MoveWithArrows>();
    // Until the hub sends it to the town: high over the middle of the levels.
    main.transform().SetPosition({-40.0f, 40.0f, -40.0f});
    main.transform().SetRotation(Rotation());
    // The fingers drag the plane of the ground at height 0.
    world.CreateObject("Ground", &cameras.transform()).AddComponent<ControlCamera>();
    return main;
}

}  // namespace orc::game
