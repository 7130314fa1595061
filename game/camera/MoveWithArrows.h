#pragma once

#include "engine/core/Component.h"

namespace orc::game {

// The arrow keys slide the object over the ground as it sees it: right and left along its own
// right, up and down along where it looks (for an object facing +z, along x and z). The desktop
// game puts it on the main camera.
class MoveWithArrows : public Component {
public:
    static constexpr float kSpeed = 100.0f;  // world units per second

protected:
    void Update() override;
};

}  // namespace orc::game
