/*
 * Ties a shape to the world's physics index: enabling registers it, disabling removes it, and
 * changes of centre, size or layer are passed on while physics_ is set. It also derives the world
 * placement from the transform and leaves the shape itself to PlaceShape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace orc {

Transform* RaycastHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

Collider::~Collider() {
    // Destruction always passes through OnDisable first; this only guards a collider freed by
    // some other path from leaving a dangling entry behind.
    if (physics_ != nullptr)
        physics_->Remove(*this);
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

// An unregistered collider has nothing to update, since PhysicsWorld::Add computes its shape
// afresh; setters can therefore run in constructors or while disabled.
void Collider::ShapeChanged() {
    if (physics_ != nullptr)
        physics_->Refresh(*this);
}

WorldShape Collider::ComputeWorldShape(const Transform& t) const {
    if (t.Parent() == nullptr) {
        // Roots (most soldiers) skip the matrix chain.
        const Quat rotation = t.LocalRotation();
        const Vec3 scale = t.LocalScale();
        // The offset is scaled before it is rotated: centre (0, 1, 0) under scale 2 ends up two
        // units along the object's turned up axis.
        return PlaceShape(t.LocalPosition() + rotation * orc::Scale(scale, center_), rotation, scale);
    }
    return PlaceShape(t.TransformPoint(center_), t.Rotation(), t.LossyScale());
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    float distance = 0;
    Vec3 normal{};
    if (!ComputeWorldShape().Raycast(ray, maxDistance, distance, normal))
        return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

void Collider::OnEnable() {
    world().System<PhysicsWorld>().Add(*this);
    world().System<ColliderRegistry>().Add(*this);
}

void Collider::OnLayerChanged() {
    if (physics_ != nullptr)
        physics_->Relayer(*this);
}

void Collider::OnDisable() {
    if (physics_ != nullptr)
        physics_->Remove(*this);
    // The lookup can yield null, in which case there is no list to leave.
    if (ColliderRegistry* registry = world().FindSystem<ColliderRegistry>())
        registry->Remove(*this);
}

}  // namespace orc
