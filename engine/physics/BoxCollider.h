#pragma once

#include "engine/physics/Collider.h"

namespace orc {

// A box of Size() (full edge lengths, local axes) around the centre, turned with the object.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size, Vec3 center = {});

    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size);  // negative edges are taken as 0

protected:
    WorldShape PlaceShape(Vec3 centre, Quat rotation, Vec3 scale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace orc
