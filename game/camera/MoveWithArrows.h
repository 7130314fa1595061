#pragma once

#include "engine/core/Component.h"

namespace orc::game {

// A desktop testing aid: the arrow keys slide the object over the ground (right and left along x,
// up and down along z).
class MoveWithArrows : public Component {
public:
    static constexpr float kSpeed = 100.0f;  // world units per second

protected:
    void Update() override;
};

}  // namespace orc::game
