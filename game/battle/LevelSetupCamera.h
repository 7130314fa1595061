#pragma once

#include "engine/core/Math.h"

namespace orc {
class GameObject;
class Transform;
class World;
}  // namespace orc

namespace orc::game {

// The game scene's camera rig: a "Cameras" object under the scene's root holding the main camera
// (with its jumps and the controller) and the ground plane the fingers drag.
struct GameCameraRig {
    // The camera looks 45 degrees down, along the kingdom-to-battlefield diagonal (+X +Z), so that
    // a jump to the front line (which stands the camera 40 back on both axes, 40 up) centres the
    // front a little above the middle of the screen.
    static constexpr float kPitchDegrees = 45.0f;
    static constexpr float kYawDegrees = 45.0f;
    static constexpr float kFieldOfViewDegrees = 60.0f;
    static constexpr float kFarPlane = 600.0f;
    // What the far land fades into, and what shows if anything ever lies beyond it.
    static constexpr Color kHazeColor = Color::Rgb(178, 200, 216);

    static Quat Rotation() { return Quat::Euler(kPitchDegrees, kYawDegrees, 0.0f); }
    // The main camera object of the rig built under `sceneRoot`.
    static GameObject& Build(World& world, Transform& sceneRoot);
};

}  // namespace orc::game
