/*
 * Computes world poses from local ones on demand and edits the parent and sibling links. Setters
 * turn world values into local ones through the parent's cached pose, then call TouchPose, which
 * stamps the change and marks the subtree stale; the next read rebuilds the pose from the parent
 * downwards. Root transforms have no parent list, so their order is kept by the World, per scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace orc {

void Transform::MarkWorldPoseStale() {
    // Cleared ahead of the early return below, because a position-only read can leave this flag
    // set while the whole pose is stale.
    positionFresh_ = false;
    // A stale transform's subtree is stale already (a position read alone refreshes the parent's
    // whole pose first, like any refresh).
    if (!worldPoseFresh_)
        return;
    worldPoseFresh_ = false;
    inverseFresh_ = false;
    // Children only refresh after this one has, and each tells it so: none fresh, none to mark.
    if (!childRefreshed_)
        return;
    childRefreshed_ = false;
    for (Transform* child : children_)
        child->MarkWorldPoseStale();
}

void Transform::RefreshWorldPose() const {
    // The same products, in the same order, as walking the parent chain on every read, so cached
    // values equal what the uncached reads gave.
    CachedWorldPose& pose = worldPose_;
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_ != nullptr) {
        const CachedWorldPose& parentPose = parent_->WorldPose();
        // Without this note the parent's next move would stop at its childRefreshed_ test and
        // leave this transform with its old world values.
        parent_->childRefreshed_ = true;
        pose.localToWorld = parentPose.localToWorld * local;
        pose.position = parentPose.localToWorld.MultiplyPoint(localPosition_);
        pose.rotation = parentPose.rotation * localRotation_;
        pose.lossyScale = Scale(parentPose.lossyScale, localScale_);
    } else {
        pose.localToWorld = local;
        pose.position = localPosition_;
        pose.rotation = localRotation_;
        pose.lossyScale = localScale_;
    }
    worldPoseFresh_ = true;
    positionFresh_ = true;
    // The inverse is left for CachedWorldToLocal to compute, so poses that nobody inverts don't
    // pay for it.
    inverseFresh_ = false;
}

Vec3 Transform::FreshPosition() const {
    if (!positionFresh_) {
        if (parent_ != nullptr) {
            const CachedWorldPose& parentPose = parent_->WorldPose();
            parent_->childRefreshed_ = true;
            worldPose_.position = parentPose.localToWorld.MultiplyPoint(localPosition_);
        } else {
            worldPose_.position = localPosition_;
        }
        positionFresh_ = true;
    }
    return worldPose_.position;
}

const Mat4& Transform::CachedWorldToLocal() const {
    const CachedWorldPose& pose = WorldPose();
    if (!inverseFresh_) {
        worldPose_.worldToLocal = pose.localToWorld.Inverse();
        inverseFresh_ = true;
    }
    return worldPose_.worldToLocal;
}

void Transform::SetPosition(Vec3 p) {
    // Under an unrotated, unscaled parent at (10,0,0), a world position of (12,0,0) is stored as
    // the local (2,0,0).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    TouchPose();
}

void Transform::SetRotation(Quat q) {
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q.Normalized();
    TouchPose();
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    const Vec3 dir = worldTarget - Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (dir.SqrLength() > 1e-12f) {
        SetRotation(Quat::LookRotation(dir, up));
    }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat q = Quat::AngleAxis(degrees, axis);
    // The offset from the point is turned by q, and the object's own rotation by the same q, so it
    // keeps the same side towards the point. A half turn about Y takes an offset of (1,0,0) to
    // (-1,0,0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Refuses a parent inside this transform's own subtree: that would close a loop, and walks up
    // the parent chain would never end.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    // The world pose has to be read before the links change, since afterwards it would be worked
    // out from the new parent.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    World& world = owner_->world();
    // A child that becomes a root stays in the scene of its old root.
    owner_->scene_ = owner_->SceneHandle();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    } else {
        world.DetachRoot(*owner_);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    } else {
        world.AttachRoot(*owner_);
    }
    NoteReordered();
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        // Undoes the parent's scale per axis: a world scale of 2 under a parent scale of 4 becomes
        // a local 0.5. Where the parent's scale is almost zero, the world value is stored
        // undivided.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Needed even after the setters above, as localScale_ was written directly, and without
    // keepWorld nothing else has marked the pose stale.
    TouchPose();
    owner_->OnHierarchyChanged();
}

int Transform::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_->world().RootTransforms(*owner_);
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    NoteReordered();
    if (parent_ == nullptr) {
        owner_->world().SetRootSiblingIndex(*owner_, index);
        return;
    }
    auto& list = parent_->children_;
    std::erase(list, this);
    // Clamped after the removal, so the index counts the other siblings: moving A to 2 in [A, B,
    // C] gives [B, C, A]. SetAsLastSibling relies on this to cut its huge index down to the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Looks at direct children only, and the first match in sibling order wins.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_) {
        if (c->owner_->Name() == childName)
            return c;
    }
    return nullptr;
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

}  // namespace orc
