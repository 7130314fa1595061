#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace orc::game {

// Keeps the ground point in the middle of the camera's view inside a rectangle of the ground
// (y = 0), so that a drag cannot carry the camera away from what there is to see. Sits on the
// camera's object.
class CameraBounds : public Component {
public:
    void SetBounds(Vec2 min, Vec2 max) {
        _min = min;
        _max = max;
    }
    Vec2 Min() const { return _min; }
    Vec2 Max() const { return _max; }

protected:
    void LateUpdate() override;

private:
    Vec2 _min{-1e9f, -1e9f};
    Vec2 _max{1e9f, 1e9f};
};

}  // namespace orc::game
