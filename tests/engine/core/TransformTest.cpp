/*
 * Checks the transform arithmetic against values worked out by hand: conversion between world and
 * local poses, looking at and turning about points, Euler angles, and the order and parenting of
 * children. Each test builds a small world of its own and compares vectors within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace orc {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldAndLocalFollowTheParentChain) {
    World world;
    auto& parent = world.CreateObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quat::AngleAxis(90, Vec3::Up()));
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().Position(), {12, 0, 0});  // +Z turned to +X, doubled
    child.transform().SetPosition({10, 4, 0});
    // The world offset from the parent is (0, 4, 0). The turn about Y leaves it alone and the
    // parent's scale of 2 halves it.
    ExpectNear(child.transform().LocalPosition(), {0, 2, 0});
    ExpectNear(child.transform().Forward(), {1, 0, 0});

    // Reparenting keeps the world pose.
    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().Position(), {10, 4, 0});
    // With no parent left, the child must now carry the inherited scale of 2 itself.
    ExpectNear(child.transform().LossyScale(), {2, 2, 2});
}

TEST(Transform, LookAtAndRotateAround) {
    World world;
    auto& o = world.CreateObject("o");
    o.transform().SetPosition({0, 0, 0});
    o.transform().LookAt({0, 0, -5});
    ExpectNear(o.transform().Forward(), {0, 0, -1});
    o.transform().LookAt({3, 4, 0});
    ExpectNear(o.transform().Forward(), Vec3{3, 4, 0}.Normalized());
    // Multiplying by zero gives zero for any finite vector but NaN for a NaN or infinite one, so
    // this checks that Up() is finite.
    ExpectNear(o.transform().Up() * 0, {0, 0, 0});

    o.transform().SetPosition({5, 0, 0});
    o.transform().SetRotation(Quat::Identity());
    o.transform().RotateAround({0, 0, 0}, Vec3::Up(), 90);
    ExpectNear(o.transform().Position(), {0, 0, -5});
    // The object turns along with its orbit, so its forward swings from +Z to +X.
    ExpectNear(o.transform().Forward(), {1, 0, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {20, 130, 10}, {350, 200, 5}};
    for (Vec3 e : cases) {
        const Quat q = Quat::Euler(e);
        const Quat back = Quat::Euler(q.EulerAngles());
        // Compares rotations and not angles, because different angles can describe the same
        // rotation, such as 350 and -10 degrees.
        EXPECT_LT(AngleBetween(q, back), 0.2f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Transform, SiblingOrderAndReparentingGuards) {
    World world;
    auto& p = world.CreateObject("p");
    auto& a = world.CreateObject("a", &p.transform());
    auto& b = world.CreateObject("b", &p.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(p.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().SiblingIndex(), 1);
    p.transform().SetParent(&a.transform());  // would make a cycle: refused
    EXPECT_EQ(p.transform().Parent(), nullptr);
    // The refused call must also leave the existing children attached.
    EXPECT_EQ(p.transform().Find("a"), &a.transform());
}

}  // namespace
}  // namespace orc
