#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace orc {

class PhysicsWorld;
class Transform;

// A shape the physics queries can find, on its object's layer. Shapes follow the object's
// world position, rotation and lossy scale. Only colliders that are enabled on an active object
// take part: enabling registers the collider with the World's PhysicsWorld, disabling (or
// destruction) removes it. The trigger flag is kept for game code; queries ignore it.
class Collider : public Component {
public:
    ~Collider() override;

    // Offset of the shape's centre in the object's local space.
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

    // The shape where the object stands now, computed from its transform.
    WorldShape ComputeWorldShape() const { return ComputeWorldShape(transform()); }
    // The same, given this collider's own transform (the index keeps it at hand).
    WorldShape ComputeWorldShape(const Transform& own) const;
    Aabb WorldBounds() const { return ComputeWorldShape().Bounds(); }
    // This collider alone, whether registered or not.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

protected:
    // The shape in the object's local frame scaled by `scale`, then placed at `centre` (the
    // world position of Center()) with `rotation`.
    virtual WorldShape PlaceShape(Vec3 centre, Quat rotation, Vec3 scale) const = 0;
    // Subclasses call this when a size changes so the index re-bins the collider at once.
    void ShapeChanged();

private:
    void OnEnable() final;
    void OnDisable() final;
    // The index lists colliders by layer.
    void OnLayerChanged() final;

    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    std::uint32_t proxy_ = 0;
    Vec3 center_{};
    bool isTrigger_ = false;
};

}  // namespace orc
