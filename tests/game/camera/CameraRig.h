#pragma once

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraJumpScript.h"
#include "game/camera/ControlCamera.h"

namespace orc::game::testing {

// The game scene's camera set-up: a "Cameras" object holding the main camera (with its jumps and
// the controller) and the ground that the fingers drag, flat at height 0.
struct CameraRig {
    Camera* camera = nullptr;
    CameraJumpScript* jump = nullptr;
    CameraController* controller = nullptr;
    ControlCamera* control = nullptr;

    Transform& CameraTransform() const { return camera->transform(); }
    Vec3 CameraPosition() const { return camera->transform().Position(); }
    // Places the camera and points it at the origin.
    void PlaceCamera(Vec3 position) const {
        camera->transform().SetPosition(position);
        camera->transform().LookAt(Vec3::Zero());
    }
    // The ground point under a screen position.
    Vec3 Ground(Vec2 screen) const { return control->PlanePosition(screen); }
};

// By default the camera stands 50 up and 50 back, looking at the origin at 45 degrees.
inline CameraRig BuildCameraRig(World& world, Transform* parent = nullptr,
                                Vec3 cameraPosition = {0, 50, -50}) {
    CameraRig rig;
    GameObject& cameras = world.CreateObject("Cameras", parent);
    GameObject& main = world.CreateObject("Main Camera", &cameras.transform());
    main.SetTag(Camera::kMainCameraTag);
    rig.camera = main.AddComponent<Camera>();
    rig.jump = main.AddComponent<CameraJumpScript>();
    rig.controller = main.AddComponent<CameraController>();
    GameObject& ground = world.CreateObject("Ground", &cameras.transform());
    rig.control = ground.AddComponent<ControlCamera>();
    rig.PlaceCamera(cameraPosition);
    return rig;
}

inline void ExpectVecNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace orc::game::testing
