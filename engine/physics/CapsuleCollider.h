#pragma once

#include "engine/physics/Collider.h"

namespace orc {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// A cylinder with rounded ends along one local axis. Height() is the full length, caps
// included, so a height below twice the radius leaves a sphere. The radius scales with the
// larger of the two other axes of the lossy scale.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y, Vec3 center = {});

    float Radius() const { return radius_; }
    void SetRadius(float radius);  // negative values are taken as 0
    float Height() const { return height_; }
    void SetHeight(float height);  // negative values are taken as 0
    CapsuleAxis Axis() const { return axis_; }
    void SetAxis(CapsuleAxis axis);

protected:
    WorldShape PlaceShape(Vec3 centre, Quat rotation, Vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleAxis axis_ = CapsuleAxis::Y;
};

}  // namespace orc
