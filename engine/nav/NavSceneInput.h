#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshInput.h"

namespace orc {

// A flat rectangle of walkable ground centred on its object, `sizeX` by `sizeZ` metres (scaled by
// the object's scale), at the object's height. Read when the navigation mesh is built.
class NavGround : public Component {
public:
    NavGround() = default;
    NavGround(float sizeX, float sizeZ) : sizeX_(sizeX), sizeZ_(sizeZ) {}

    float SizeX() const { return sizeX_; }
    float SizeZ() const { return sizeZ_; }
    void SetSize(float sizeX, float sizeZ) {
        sizeX_ = sizeX;
        sizeZ_ = sizeZ;
    }
    NavGroundRect ToRect() const;

private:
    float sizeX_ = 10.0f;
    float sizeZ_ = 10.0f;
};

// The footprint an obstacle (building, rock, tree) cuts out of the walkable ground: a box turned with
// its object about the vertical axis, or a circle. Sizes are scaled by the object's scale.
class NavObstacle : public Component {
public:
    enum class Shape { Box, Circle };

    Shape GetShape() const { return shape_; }
    void SetBox(float halfSizeX, float halfSizeZ) {
        shape_ = Shape::Box;
        halfSizeX_ = halfSizeX;
        halfSizeZ_ = halfSizeZ;
    }
    void SetCircle(float radius) {
        shape_ = Shape::Circle;
        radius_ = radius;
    }
    // Adds this footprint to `input`.
    void AddTo(NavMeshInput& input) const;

private:
    Shape shape_ = Shape::Box;
    float halfSizeX_ = 0.5f;
    float halfSizeZ_ = 0.5f;
    float radius_ = 0.5f;
};

}  // namespace orc
