// World poses are cached per transform; every way of moving something in the hierarchy must make
// the cached values of everything below it follow. Each case warms every cache, makes one change and
// compares every transform with values rebuilt from the local poses alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace orc {
namespace {

// Multiplies local matrices from the root down. It reads nothing but local values and parent
// links, so a stale world cache cannot leak into the expected result.
Mat4 RebuiltLocalToWorld(const Transform& t) {
    const Mat4 local = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return t.Parent() ? RebuiltLocalToWorld(*t.Parent()) * local : local;
}
// Rotation is chained on its own instead of being taken from the matrix, since uneven scale above
// a rotated child skews the matrix and no single rotation describes that.
Quat RebuiltRotation(const Transform& t) {
    return t.Parent() ? RebuiltRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}
// Multiplies the scales down the chain, whatever the rotations. The leaf below gets (2, 1, 6):
// 2*1*1*1, 2*0.5*1*1 and 2*1*3*1.
Vec3 RebuiltScale(const Transform& t) {
    return t.Parent() ? Scale(RebuiltScale(*t.Parent()), t.LocalScale()) : t.LocalScale();
}

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

void ExpectMatchesRebuilt(const Transform& t, const std::string& what) {
    const std::string name = what + " / " + t.gameObject().Name();
    const Mat4 m = RebuiltLocalToWorld(t);
    // A transform's own rotation and scale do not move its origin, so the parent's matrix applied
    // to the local position is enough.
    const Vec3 position =
        t.Parent() ? RebuiltLocalToWorld(*t.Parent()).MultiplyPoint(t.LocalPosition()) : t.LocalPosition();
    ExpectNear(t.Position(), position, name + " position");
    ExpectNear(t.Forward(), RebuiltRotation(t) * Vec3::Forward(), name + " forward");
    ExpectNear(t.Up(), RebuiltRotation(t) * Vec3::Up(), name + " up");
    ExpectNear(t.LossyScale(), RebuiltScale(t), name + " scale");
    // Three different non-zero components, so that a wrong rotation, scale or axis shows up; the
    // origin would reveal only a wrong translation.
    const Vec3 probe{1.5f, -2.0f, 0.25f};
    ExpectNear(t.TransformPoint(probe), m.MultiplyPoint(probe), name + " point");
    ExpectNear(t.InverseTransformPoint(probe), m.Inverse().MultiplyPoint(probe), name + " inverse point");
}

// grand -> parent -> child -> leaf, with a sibling of the child and an unrelated root `other`.
struct Hierarchy {
    // Members are initialized in declaration order, so the world must come first and each parent
    // before its children.
    World world;
    Transform& grand = Make("grand", nullptr, {1, 2, 3}, {0, 30, 0}, {2, 2, 2});
    // Uneven scale and a different rotation axis at each level make the order of composition
    // matter, so a skipped or swapped level gives a different result.
    Transform& parent = Make("parent", &grand, {0, 1, 4}, {10, 0, 0}, {1, 0.5f, 1});
    Transform& child = Make("child", &parent, {3, 0, 0}, {0, 0, 20}, {1, 1, 3});
    Transform& leaf = Make("leaf", &child, {0, 0, 1}, {0, 45, 0}, {1, 1, 1});
    Transform& sibling = Make("sibling", &parent, {-2, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Transform& other = Make("other", nullptr, {-5, 0, 7}, {0, -60, 15}, {0.5f, 0.5f, 0.5f});

    Transform& Make(const char* name, Transform* under, Vec3 position, Vec3 euler, Vec3 scale) {
        Transform& t = world.CreateObject(name, under).transform();
        t.SetLocalPosition(position);
        t.SetLocalEulerAngles(euler);
        t.SetLocalScale(scale);
        return t;
    }
    std::vector<Transform*> All() { return {&grand, &parent, &child, &leaf, &sibling, &other}; }
    // Warms the whole cache. Reading the position refreshes only part of the pose, so the inverse
    // point is read as well.
    void ReadAll() {
        for (Transform* t : All()) {
            (void)t->Position();
            (void)t->InverseTransformPoint({});
        }
    }
};

TEST(TransformCache, EveryKindOfChangeReachesEverythingBelowIt) {
    struct Case {
        const char* name;
        std::function<void(Hierarchy&)> change;
    };
    const Case cases[] = {
        {"move parent locally",
         [](Hierarchy& h) {
             h.parent.SetLocalPosition({4, -1, 2});
         }},
        {"move parent in the world",
         [](Hierarchy& h) {
             // A world position has to be turned into a local one through the grandparent. The
             // expected values are then rebuilt from the local position that was stored.
             h.parent.SetPosition({9, 9, 9});
         }},
        {"rotate grandparent",
         [](Hierarchy& h) { h.grand.SetLocalRotation(Quat::AngleAxis(70, Vec3::Right())); }},
        {"scale grandparent",
         [](Hierarchy& h) {
             h.grand.SetLocalScale({1, 3, 0.5f});
         }},
        {"grandparent euler angles",
         [](Hierarchy& h) {
             h.grand.SetEulerAngles({15, 100, -5});
         }},
        {"translate grandparent",
         [](Hierarchy& h) {
             h.grand.Translate({0, 5, 0});
         }},
        {"rotate grandparent about a point",
         [](Hierarchy& h) {
             // Changes position and rotation in one call: the grandparent goes from (1, 2, 3) to
             // (3, 2, -1) and turns by the same 90 degrees.
             h.grand.RotateAround({0, 0, 0}, Vec3::Up(), 90);
         }},
        {"parent looks at a point",
         [](Hierarchy& h) {
             h.parent.LookAt({20, 3, -4});
         }},
        {"move the child itself",
         [](Hierarchy& h) {
             h.child.SetLocalPosition({0, 7, 0});
         }},
        {"re-parent child keeping its pose", [](Hierarchy& h) { h.child.SetParent(&h.other); }},
        {"re-parent child taking the new parent's frame",
         [](Hierarchy& h) { h.child.SetParent(&h.other, false); }},
        {"child becomes a root", [](Hierarchy& h) { h.child.SetParent(nullptr, false); }},
        {"parent moves under another root", [](Hierarchy& h) { h.parent.SetParent(&h.other, false); }},
        {"grandparent becomes a child of `other`", [](Hierarchy& h) { h.grand.SetParent(&h.other); }},
        {"grandparent moved twice, only the parent read between",
         [](Hierarchy& h) {
             // After the read the parent is fresh while the child and leaf are still stale. The
             // second change must mark the parent stale again and not stop because something below
             // it already is.
             h.grand.SetLocalPosition({0, 0, 0});
             (void)h.parent.Position();
             h.grand.SetLocalRotation(Quat::AngleAxis(45, Vec3::Forward()));
         }},
        // A read of the position alone keeps the rest of the pose stale; it must go stale again too.
        {"positions alone read between two moves of the grandparent",
         [](Hierarchy& h) {
             h.grand.SetLocalPosition({0, 0, 0});
             for (Transform* t : h.All())
                 (void)t->Position();
             h.grand.SetLocalRotation(Quat::AngleAxis(45, Vec3::Forward()));
         }},
        {"the leaf's position alone read between two moves of the child",
         [](Hierarchy& h) {
             h.child.SetLocalPosition({0, 7, 0});
             (void)h.leaf.Position();
             h.child.SetLocalPosition({2, -7, 1});
         }},
        {"the child's position alone read between a move of its own and one of the parent",
         [](Hierarchy& h) {
             // The move and the read leave the child with a fresh position but an otherwise stale
             // pose. The parent's new scale must still reach that position.
             h.child.SetPosition({5, 5, 5});
             (void)h.child.Position();
             h.parent.SetLocalScale({2, 1, 1});
         }},
        {"new parent moved just before a re-parent",
         [](Hierarchy& h) {
             // The new parent's own cache is stale when the child is attached, and with false the
             // child keeps its local values, so its new world pose depends on that parent being
             // refreshed.
             h.other.SetLocalPosition({30, 0, 0});
             h.child.SetParent(&h.other, false);
         }},
        {"re-parented, then the new parent moves",
         [](Hierarchy& h) {
             h.child.SetParent(&h.other);
             // Warms the caches under the new link, so that only the following move can make them
             // stale.
             h.ReadAll();
             h.other.SetLocalScale({4, 4, 4});
         }},
        {"re-parented, then the old parent moves",
         [](Hierarchy& h) {
             h.child.SetParent(&h.other);
             h.ReadAll();
             // The sibling must follow the old parent, while the child and leaf must stay where
             // their new parent puts them.
             h.parent.SetLocalPosition({-8, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        // A new hierarchy for each case keeps one change from affecting the next.
        Hierarchy h;
        // Without warm caches there would be nothing stale to find, and a change that failed to
        // reach a descendant would pass unnoticed.
        h.ReadAll();
        c.change(h);
        for (Transform* t : h.All())
            ExpectMatchesRebuilt(*t, c.name);
        // And once more after a read: the refreshed values are what the cache now holds.
        h.ReadAll();
        for (Transform* t : h.All())
            ExpectMatchesRebuilt(*t, std::string(c.name) + ", read again");
    }
}

TEST(TransformCache, KeepingTheWorldPoseOnReparentUsesTheFreshParentPose) {
    Hierarchy h;
    h.ReadAll();
    // The leaf lies on the child's Z axis, which the parent's uneven Y scale does not skew, as the
    // child turns only about Z. Its place can therefore be kept exactly, even though a pose cannot
    // store skew.
    const Vec3 leafBefore = h.leaf.Position();
    h.other.SetLocalPosition({12, -3, 1});  // stale when the re-parent reads it
    // Using the old pose of `other`, at (-5, 0, 7), would shift the leaf by (17, -3, -6), the
    // distance `other` has just moved.
    h.child.SetParent(&h.other);
    ExpectNear(h.leaf.Position(), leafBefore, "leaf keeps its place");
    h.other.SetLocalPosition({13, -3, 1});
    // `other` is a root, so its step of 1 along X reaches the leaf unchanged by any rotation or
    // scale.
    ExpectNear(h.leaf.Position(), leafBefore + Vec3{1, 0, 0}, "leaf follows its new root");
}

TEST(TransformCache, ReadsAreNotMovesForPoseStamps) {
    Hierarchy h;
    h.ReadAll();
    // The clock is shared by all transforms and has already advanced during setup, so the checks
    // compare with this reading and not with zero.
    const std::uint64_t clock = Transform::PoseClock();
    h.grand.SetLocalPosition({0, 0, 0});
    h.ReadAll();
    h.ReadAll();
    EXPECT_EQ(Transform::PoseClock(), clock + 1);
    EXPECT_GT(h.grand.PoseStamp(), clock);
    EXPECT_LE(h.leaf.PoseStamp(), clock);  // it moved through its ancestor, which carries the stamp
}

}  // namespace
}  // namespace orc
