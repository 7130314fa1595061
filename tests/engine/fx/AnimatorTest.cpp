/*
 * Drives an Animator through a small World and checks the two things it stores: named parameters
 * and the state being played. The fixture advances time in fixed frames, so every expected time is
 * a frame count divided by 16. Revision and play count are read as well, to tell a real restart
 * from a call that changed nothing.
 */
#include "engine/fx/Animator.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"

namespace orc {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    World world;
    // A sixteenth of a second is exact in binary, so summed frames give exact times: 8 frames are
    // 0.5 s.
    FrameDriver driver{world, 1.0 / 16.0};
    Animator* animator = world.CreateObject("unit").AddComponent<Animator>();
};

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndValue) {
    animator->SetBool("isMoving", true);
    animator->SetInteger("combo", 3);
    animator->SetFloat("blend", 0.25f);
    EXPECT_TRUE(animator->GetBool("isMoving"));
    EXPECT_EQ(animator->GetInteger("combo"), 3);
    EXPECT_EQ(animator->GetFloat("blend"), 0.25f);
    // Unknown names and the wrong type read as neutral values.
    EXPECT_FALSE(animator->GetBool("isDying"));
    EXPECT_EQ(animator->GetInteger("isMoving"), 0);
    EXPECT_EQ(animator->Parameters().size(), 3u);

    ScopedLogCapture log;
    // A write of another type is refused: the stored bool survives and one warning names the
    // parameter.
    animator->SetInteger("isMoving", 7);
    EXPECT_TRUE(animator->GetBool("isMoving"));
    EXPECT_EQ(log->Count(LogLevel::Warning, "'isMoving'"), 1);
    EXPECT_TRUE(log->Contains("is a bool, not a int"));
}

TEST_F(AnimatorTest, TriggersStaySetUntilConsumedOrReset) {
    EXPECT_FALSE(animator->ConsumeTrigger("hit"));
    animator->SetTrigger("hit");
    animator->SetTrigger("hit");
    EXPECT_TRUE(animator->IsTriggerSet("hit"));
    EXPECT_TRUE(animator->ConsumeTrigger("hit"));
    EXPECT_FALSE(animator->ConsumeTrigger("hit"));
    animator->SetTrigger("hit");
    animator->ResetTrigger("hit");
    EXPECT_FALSE(animator->IsTriggerSet("hit"));
}

TEST_F(AnimatorTest, PlayRecordsTheStateAndWhenItStarted) {
    EXPECT_EQ(animator->CurrentState(), "");
    driver.Frames(8);
    animator->Play("Attack");
    EXPECT_EQ(animator->CurrentState(), "Attack");
    EXPECT_DOUBLE_EQ(animator->StateStartTime(), 0.5);
    driver.Frames(8);
    const auto revision = animator->Revision();
    animator->Play("Attack", false);  // already playing: nothing changes
    // The state began at 0.5 and the clock now reads 1.0, so an unwanted restart would show here.
    EXPECT_DOUBLE_EQ(animator->StateStartTime(), 0.5);
    EXPECT_EQ(animator->Revision(), revision);
    animator->Play("Attack");  // from its start again
    EXPECT_DOUBLE_EQ(animator->StateStartTime(), 1.0);
    EXPECT_EQ(animator->StatePlayCount(), 2);
    EXPECT_GT(animator->Revision(), revision);
}

TEST_F(AnimatorTest, StateTimeFollowsTheSpeed) {
    animator->Play("Idle");
    driver.Frames(16);
    animator->SetSpeed(0.5f);
    driver.Frames(16);
    // 16 frames at speed 1 add 1.0 s and 16 at speed 0.5 add 0.5 s.
    EXPECT_FLOAT_EQ(animator->StateTime(), 1.5f);
    // Negative speeds clamp to 0, which freezes the state time at 1.5 instead of running it
    // backwards.
    animator->SetSpeed(-3);
    EXPECT_EQ(animator->Speed(), 0.0f);
    driver.Frames(16);
    EXPECT_FLOAT_EQ(animator->StateTime(), 1.5f);
}

}  // namespace
}  // namespace orc
