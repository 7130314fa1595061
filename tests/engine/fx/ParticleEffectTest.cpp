/*
 * Follows a ParticleEffect from Play through emission and the lingering of its last particles to
 * the Stopped report. IsPlaying covers emission only, while IsAlive also covers the particles that
 * remain. The fixture logs the frame number of each report, so the tests can check when it came
 * and that it came once. Stop actions, the choice of clock and deactivation are checked against
 * that same sequence.
 */
#include "engine/fx/ParticleEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"

namespace orc {
namespace {

class ParticleEffectTest : public ::testing::Test {
protected:
    World world;
    FrameDriver driver{world, 1.0 / 16.0};
    GameObject& object = world.CreateObject("effect");
    ParticleEffect* effect = object.AddComponent<ParticleEffect>();
    std::vector<std::int64_t> stops;  // frames in which the effect reported stopping
    // Declared last, so it is destroyed before the vector and the world its callback uses.
    ScopedConnection watch =
        effect->Stopped().Connect([this](ParticleEffect&) { stops.push_back(world.time().frameCount); });
};

TEST_F(ParticleEffectTest, PlaysForItsDurationThenLingersForItsParticlesAndReportsOnce) {
    effect->SetDuration(1);
    effect->SetParticleLifetime(0.5f);
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    driver.Frames(15);
    EXPECT_TRUE(effect->IsPlaying());
    driver.Frames(1);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->IsAlive());
    driver.Frames(7);
    EXPECT_TRUE(stops.empty());
    driver.Frames(1);
    EXPECT_FALSE(effect->IsAlive());
    // 1 s of emission is 16 frames and 0.5 s of particle life is 8 more, so the report comes in
    // frame 24.
    EXPECT_EQ(stops, (std::vector<std::int64_t>{24}));
    driver.Frames(16);
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(ParticleEffectTest, ALoopingEffectRunsUntilStoppedWithOrWithoutClearing) {
    effect->SetLooping(true);
    effect->SetParticleLifetime(0.5f);
    effect->Play();
    driver.Frames(64);
    EXPECT_TRUE(effect->IsPlaying());
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->IsAlive());
    // Stop ends emission only; the particles' 0.5 s takes these 8 frames, and then the report
    // follows.
    driver.Frames(8);
    EXPECT_EQ(stops.size(), 1u);

    effect->Play();
    driver.Frames(4);
    effect->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_EQ(stops.size(), 1u);  // reported by the frame loop, not inside Stop
    driver.Frames(1);
    EXPECT_EQ(stops.size(), 2u);
}

TEST_F(ParticleEffectTest, StopActionsReturnOrRemoveTheObject) {
    effect->SetDuration(0.25f);
    effect->SetStopAction(ParticleStopAction::Disable);
    effect->Play();
    // 0.25 s is 4 frames. No particle lifetime is set, and the effect ends together with its
    // emission.
    driver.Frames(4);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(stops.size(), 1u);

    object.SetActive(true);
    effect->SetStopAction(ParticleStopAction::Destroy);
    effect->Play();
    // A Ref turns null once its object is destroyed, which the plain reference in the fixture
    // cannot show.
    Ref<GameObject> ref(&object);
    driver.Frames(4);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(ParticleEffectTest, AListenerThatPlaysAgainKeepsTheObject) {
    effect->SetDuration(0.25f);
    effect->SetStopAction(ParticleStopAction::Disable);
    int replays = 0;
    // Only the first report replays. The stop action must look at the effect again after the
    // listeners have run, or it would disable an object that is playing; the second report, 4
    // frames later, lets it through.
    ScopedConnection again = effect->Stopped().Connect([&](ParticleEffect& e) {
        if (replays++ == 0)
            e.Play();
    });
    effect->Play();
    driver.Frames(4);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(effect->IsPlaying());
    driver.Frames(4);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(ParticleEffectTest, FollowsTheGameClockUnlessUnscaled) {
    effect->SetDuration(0.5f);
    effect->Play();
    world.time().timeScale = 0;
    driver.Frames(32);
    EXPECT_TRUE(effect->IsPlaying());
    effect->SetUsesUnscaledTime(true);
    // These 8 frames count as 0.5 s because unscaled time ignores the timeScale of 0.
    driver.Frames(8);
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleEffectTest, DeactivationEndsTheEffectWithoutAReport) {
    effect->SetDuration(1);
    effect->Play();
    driver.Frames(2);
    object.SetActive(false);
    EXPECT_FALSE(effect->IsAlive());
    object.SetActive(true);
    driver.Frames(32);
    EXPECT_TRUE(stops.empty());
    // One that plays on awake starts again with its object.
    effect->SetPlaysOnAwake(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(effect->IsPlaying());
    // One explicit Play and one from the last activation; the earlier reactivation came before the
    // flag was set and started nothing.
    EXPECT_EQ(effect->PlayCount(), 2);
}

}  // namespace
}  // namespace orc
