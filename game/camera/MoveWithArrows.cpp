#include "game/camera/MoveWithArrows.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace orc::game {

void MoveWithArrows::Update() {
    const float step = kSpeed * world().time().deltaTime;
    Vec3 move{};
    if (Input::GetKey(KeyCode::RightArrow))
        move.x += step;
    if (Input::GetKey(KeyCode::LeftArrow))
        move.x -= step;
    if (Input::GetKey(KeyCode::UpArrow))
        move.z += step;
    if (Input::GetKey(KeyCode::DownArrow))
        move.z -= step;
    if (move != Vec3::Zero())
        transform().Translate(move);
}

}  // namespace orc::game
