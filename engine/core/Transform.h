#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectWatch.h"

namespace orc {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. World values are cached:
// pooled objects live under a pool parent under a level root, and rebuilding the parent chain on
// every read of a position (several per object and step) was a measurable part of a busy frame.
// Every change that can move a transform in the world marks it and its whole subtree stale, and a
// stale transform recomputes from its parent's cached values on its next read. A stale transform's
// descendants are always stale too (a transform only becomes fresh after its parent has), so marking
// stops at the first stale one and moving a parent repeatedly between reads costs little. A read of
// the position alone refreshes only the position (after the parent's whole pose, as any refresh). A parent
// also remembers whether any child has refreshed since it last marked them: a soldier moved every
// step whose parts nobody reads (a headless battle) then never touches its children at all, where
// checking each child's flag was most of the cost of moving it. Reads are on the main thread only,
// like every other scene access.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        TouchPose();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        TouchPose();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        TouchPose();
    }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) {
        localRotation_ = Quat::Euler(degrees);
        TouchPose();
    }

    Vec3 Position() const { return worldPoseFresh_ ? worldPose_.position : FreshPosition(); }
    Quat Rotation() const { return WorldPose().rotation; }
    Vec3 LossyScale() const { return WorldPose().lossyScale; }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }

    Mat4 LocalToWorld() const { return WorldPose().localToWorld; }
    Mat4 WorldToLocal() const { return CachedWorldToLocal(); }
    Vec3 TransformPoint(Vec3 local) const { return WorldPose().localToWorld.MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return CachedWorldToLocal().MultiplyPoint(world); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    // Moves along the object's own axes.
    void TranslateLocal(Vec3 delta) { SetPosition(Position() + Rotation() * delta); }
    void Rotate(Vec3 axis, float degrees) { SetRotation(Quat::AngleAxis(degrees, axis) * Rotation()); }
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
    // Turns the object about an axis through a point, moving it around that point.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    // Hierarchy. A new parent keeps the world pose when `keepWorld` is true.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(std::string_view childName) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Caches of world poses (the physics index) need to know what moved without a per-object
    // callback. Every change that can move this transform in the world (its local pose or its
    // parent) takes a fresh stamp from one clock shared by all transforms: nothing anywhere moved
    // while PoseClock() is unchanged, and this transform has not moved since stamp S when neither
    // it nor any ancestor carries a later stamp.
    std::uint64_t PoseStamp() const { return poseStamp_; }
    static std::uint64_t PoseClock() { return poseClock_; }

    // Caches of scene order (the render snapshot's lists) need to know when objects that exist
    // may stand in another order. The clock advances whenever any transform's parent, place among
    // its siblings or scene changes; creating and destroying objects does not advance it, since
    // neither reorders the objects that stay.
    static std::uint64_t HierarchyClock() { return hierarchyClock_; }

private:
    friend class World;
    friend class ObjectWatch;
    friend class GameObject;

    struct CachedWorldPose {
        Mat4 localToWorld;
        Mat4 worldToLocal;  // valid only while inverseFresh_
        Vec3 position;
        Quat rotation;
        Vec3 lossyScale;
    };

    // The transform moved in the world (its local pose or its parent changed).
    void TouchPose() {
        poseStamp_ = ++poseClock_;
        if (watch_ != nullptr)
            watch_->NoteMoved(*this);
        MarkWorldPoseStale();
    }
    void MarkWorldPoseStale();
    const CachedWorldPose& WorldPose() const {
        if (!worldPoseFresh_)
            RefreshWorldPose();
        return worldPose_;
    }
    void RefreshWorldPose() const;
    // The world position alone, refreshed when stale: the same product the whole pose's refresh
    // takes for it. Most reads of a moving soldier are of its position only (the fighter index),
    // and building the pose's matrices for each was most of what reading it cost.
    Vec3 FreshPosition() const;
    const Mat4& CachedWorldToLocal() const;

    static void NoteReordered() { ++hierarchyClock_; }

    inline static std::uint64_t poseClock_ = 0;
    inline static std::uint64_t hierarchyClock_ = 0;
    std::uint64_t poseStamp_ = 0;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable CachedWorldPose worldPose_;
    mutable bool worldPoseFresh_ = false;
    // worldPose_.position is up to date although the rest may not be (always so while the pose is).
    mutable bool positionFresh_ = false;
    mutable bool inverseFresh_ = false;
    // Some child became fresh since the children were last marked stale.
    mutable bool childRefreshed_ = false;
    // The watch told of this object's moves and changes, if any; its slot there, and whether this
    // transform is on the watch's moved list.
    ObjectWatch* watch_ = nullptr;
    std::uint32_t watchSlot_ = 0;
    bool watchMoved_ = false;
};

}  // namespace orc
