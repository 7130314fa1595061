#pragma once

#include "engine/physics/Collider.h"

namespace orc {

// A ball of Radius() around the centre, scaled by the largest axis of the lossy scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, Vec3 center = {});

    float Radius() const { return radius_; }
    void SetRadius(float radius);  // negative values are taken as 0

protected:
    WorldShape PlaceShape(Vec3 centre, Quat rotation, Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace orc
