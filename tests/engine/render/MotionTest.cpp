#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Animator.h"
#include "engine/render/RenderSnapshotBuilder.h"
#include "engine/render/Renderable.h"

namespace orc {
namespace {

// A fighter as templates build it: the animation controller on the root, the model on a child.
class MotionTest : public ::testing::Test {
protected:
    MotionTest() {
        GameObject& root = world.CreateObject("Fighter");
        animator = root.AddComponent<Animator>();
        world.CreateObject("Model", &root.transform()).AddComponent<Renderable>("unit.swordsman");
        frames.Frames(1);
    }

    Mat4 Model() {
        const RenderSnapshot snapshot = builder.Build(world);
        return snapshot.Find("unit.swordsman")->instances.at(0).model;
    }
    Vec3 Head() { return Model().MultiplyPoint({0, 1.8f, 0}); }
    Vec3 Feet() { return Model().MultiplyPoint({0, 0, 0}); }

    World world;
    FrameDriver frames{world};
    RenderSnapshotBuilder builder;
    Animator* animator = nullptr;
};

TEST_F(MotionTest, StandingStillIsTheObjectsOwnPose) {
    for (int i = 0; i < 30; ++i) {
        frames.Frames(1);
        EXPECT_NEAR(Feet().y, 0, 1e-5f);
        EXPECT_NEAR(Feet().z, 0, 1e-5f);
    }
}

TEST_F(MotionTest, WalkingBobsTheModelUpAndDown) {
    animator->SetBool("isMoving", true);
    float lowest = 1, highest = -1;
    for (int i = 0; i < 60; ++i) {
        frames.Frames(1);
        lowest = std::min(lowest, Feet().y);
        highest = std::max(highest, Feet().y);
    }
    EXPECT_GE(lowest, -1e-4f);  // never into the ground
    EXPECT_GT(highest, 0.05f);
}

TEST_F(MotionTest, EachPlayedBlowLungesForwardAndComesBack) {
    animator->Play("Attack");
    frames.Seconds(MotionTimings::kLunge / 2);
    EXPECT_GT(Feet().z, 0.2f);  // the model faces +Z
    frames.Seconds(MotionTimings::kLunge);
    EXPECT_NEAR(Feet().z, 0, 1e-4f);
    animator->Play("Attack");  // the next blow starts over
    frames.Seconds(MotionTimings::kLunge / 2);
    EXPECT_GT(Feet().z, 0.2f);
}

TEST_F(MotionTest, AnAttackTriggerIsConsumedAsTheLungeStarts) {
    animator->SetTrigger("Attack");
    frames.Frames(1);
    Model();
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    frames.Seconds(MotionTimings::kLunge / 2);
    EXPECT_GT(Feet().z, 0.2f);
}

TEST_F(MotionTest, DyingTipsTheModelOverThenSinksItAndAReusedFighterStandsAgain) {
    animator->SetBool("isMoving", true);
    animator->SetBool("isDying", true);
    Model();  // the fall begins when first seen dying
    frames.Seconds(MotionTimings::kFall + 0.1);
    EXPECT_LT(Head().y, 0.2f);  // lying on the ground
    frames.Seconds(MotionTimings::kLieStill + MotionTimings::kSink + 0.2);
    EXPECT_LT(Head().y, -1.0f);  // gone below it

    // Pooled and sent out again.
    animator->SetBool("isDying", false);
    animator->SetBool("isMoving", false);
    frames.Frames(1);
    EXPECT_NEAR(Head().y, 1.8f, 1e-4f);
}

TEST_F(MotionTest, ADeadFighterFreezesWithTheGameClock) {
    animator->SetBool("isDying", true);
    Model();
    frames.Seconds(MotionTimings::kFall / 2);
    const float half = Head().y;
    world.time().timeScale = 0;
    frames.Seconds(1);
    EXPECT_NEAR(Head().y, half, 1e-4f);
}

// The builder remembers each model's motion by its object's slot from one frame to the next: what
// it remembers must not outlive the object, nor a spell out of sight.
TEST_F(MotionTest, AFallIsForgottenOutOfSightAndByANewObjectInTheSameSlot) {
    auto makeDying = [&] {
        GameObject& figure = world.CreateObject("Figure");
        figure.AddComponent<Animator>()->SetBool("isDying", true);
        figure.AddComponent<Renderable>("mob.orc");
        return &figure;
    };
    auto headOf = [&](const RenderSnapshot& snapshot) {
        return snapshot.Find("mob.orc")->instances.at(0).model.MultiplyPoint({0, 1.8f, 0}).y;
    };
    RenderSnapshot snapshot;  // one kept for every frame, as the client keeps it
    GameObject* figure = makeDying();
    frames.Frames(1);
    builder.Build(world, snapshot);  // the fall begins
    frames.Seconds(MotionTimings::kFall + 0.1);
    builder.Build(world, snapshot);
    EXPECT_LT(headOf(snapshot), 0.2f);

    // Out of sight for a frame: seen again, it falls from the start.
    figure->SetActive(false);
    frames.Frames(1);
    builder.Build(world, snapshot);
    EXPECT_EQ(snapshot.Find("mob.orc"), nullptr);  // the look's batch went with its last instance
    figure->SetActive(true);
    frames.Frames(1);
    builder.Build(world, snapshot);
    EXPECT_GT(headOf(snapshot), 1.5f);
    frames.Seconds(MotionTimings::kFall + 0.1);
    builder.Build(world, snapshot);
    EXPECT_LT(headOf(snapshot), 0.2f);

    // Replaced between two frames by a new object in the same slot: a fall of its own.
    const ObjectId old = figure->Id();
    world.Destroy(*figure);
    frames.Frames(1);
    figure = makeDying();
    ASSERT_EQ(figure->Id().index1, old.index1);
    frames.Frames(1);
    builder.Build(world, snapshot);
    EXPECT_GT(headOf(snapshot), 1.5f);
}

}  // namespace
}  // namespace orc
