#pragma once

#include "engine/core/Math.h"

namespace orc {
class Camera;
class GameObject;
class World;
}  // namespace orc

namespace orc::app::testing {

// What the game scene lacked and the tests put in: until the level layouts exist, a camera and
// a small kingdom with an army, so the screenshot shows every kind of look.
struct Dressing {
    Camera* camera = nullptr;  // the main camera, the scene's own or ours
    Vec3 focus{};              // the ground point at the centre of the view
    bool addedCamera = false;
    bool addedLevel = false;
};

// Adds a main camera when there is none, and the kingdom when nothing in the world has the
// "terrain.level" look.
Dressing DressIfBare(World& world);

}  // namespace orc::app::testing
