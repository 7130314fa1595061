#include "game/camera/MoveWithArrows.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace orc::game {

namespace {

// A direction laid flat on the ground; a straight-down axis has no ground direction.
Vec3 OnGround(Vec3 direction) {
    direction.y = 0.0f;
    const float length = direction.Length();
    return length > 1e-4f ? direction / length : Vec3::Zero();
}

}  // namespace

void MoveWithArrows::Update() {
    const float step = kSpeed * world().time().deltaTime;
    // Along the object's own view: "up" slides toward what a camera looks at, whichever way it faces.
    const Vec3 right = OnGround(transform().Right());
    const Vec3 forward = OnGround(transform().Forward());
    Vec3 move{};
    if (Input::GetKey(KeyCode::RightArrow))
        move += right * step;
    if (Input::GetKey(KeyCode::LeftArrow))
        move -= right * step;
    if (Input::GetKey(KeyCode::UpArrow))
        move += forward * step;
    if (Input::GetKey(KeyCode::DownArrow))
        move -= forward * step;
    if (move != Vec3::Zero())
        transform().Translate(move);
}

}  // namespace orc::game
