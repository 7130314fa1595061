/*
 * Steps tweens through a World frame by frame and checks the values, callbacks and handle states
 * they leave behind. A typical case makes a tween through the manager, chains its settings before
 * the first frame, calls Run and then reads the object or the local variable its lambdas capture
 * by reference. Durations and run times are multiples of 1/16 s, so halfway points fall exactly on
 * frames. The last case builds its own World, because it needs a handle that outlives one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace orc {
namespace {

using SingleTweenTest = TweenFixture;

// Four of sixteen frames are a quarter of the way, (2, 0, 1). The end is compared exactly, since
// the last step must land on the target itself. The extra second would expose a repeated callback
// or a finished tween still counted as active.
TEST_F(SingleTweenTest, MovesAlongItsCurveAndEndsExactlyOnTheTarget) {
    GameObject& o = Object({0, 0, 0});
    int completed = 0;
    Tween t = tweens.Move(o, {8, 0, 4}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    ExpectNear(o.transform().Position(), {0, 0, 0});  // nothing moves before the first frame
    Run(0.25);
    ExpectNear(o.transform().Position(), {2, 0, 1});
    Run(0.75);
    EXPECT_EQ(o.transform().Position(), (Vec3{8, 0, 4}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Run(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// At half time InQuad gives 0.5 * 0.5 = 0.25 of the way, so 2.5, and OutQuad gives 1 - 0.25 =
// 0.75, so 7.5.
TEST_F(SingleTweenTest, EaseShapesTheValueOverTime) {
    float value = 0;
    tweens.TweenFloat([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f).SetEase(Ease::InQuad);
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // The default is OutQuad.
    float other = 0;
    tweens.TweenFloat([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(other, 7.5f);
}

TEST_F(SingleTweenTest, EveryTransformKindReachesItsTarget) {
    GameObject& parent = Object({10, 0, 0});
    GameObject& child = world.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 2, 3});
    GameObject& spinner = Object();
    GameObject& local = world.CreateObject("local", &parent.transform());
    tweens.LocalMove(child, {0, 5, 0}, 0.5f);
    // The parent rises while its child moves in local space, so the child ends at world y 7 + 5 =
    // 12.
    tweens.LocalMoveY(parent, 7, 0.5f);
    tweens.Scale(spinner, 2.0f, 0.5f);
    tweens.Rotate(spinner, Vec3{0, 90, 0}, 0.5f);
    tweens.LocalRotate(local, Quat::Euler(0, 0, 45), 0.5f);
    Run(0.5);
    ExpectNear(child.transform().LocalPosition(), {0, 5, 0});
    ExpectNear(parent.transform().Position(), {10, 7, 0});  // one axis only: x untouched
    ExpectNear(child.transform().Position(), {10, 12, 0});
    ExpectNear(spinner.transform().LocalScale(), {2, 2, 2});
    EXPECT_LT(AngleBetween(spinner.transform().Rotation(), Quat::Euler(0, 90, 0)), 0.01f);
    EXPECT_LT(AngleBetween(local.transform().LocalRotation(), Quat::Euler(0, 0, 45)), 0.01f);
}

TEST_F(SingleTweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    GameObject& o = Object({0, 0, 0});
    std::vector<double> startedAt;
    tweens.Move(o, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        startedAt.push_back(world.time().time);
    });
    Run(0.25);
    o.transform().SetPosition({2, 0, 0});  // moved by someone else while the tween waits
    Run(0.1875);
    EXPECT_TRUE(startedAt.empty());
    EXPECT_EQ(o.transform().Position(), (Vec3{2, 0, 0}));
    // The eighth frame completes the delay, and the start value is read here as x = 2. Half a
    // second later x is 2 + (4 - 2) * 0.5 = 3; a start read at creation would give 2.
    Run(0.0625);
    ASSERT_EQ(startedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(startedAt[0], 0.5);
    Run(0.5);
    ExpectNear(o.transform().Position(), {3, 0, 0});  // halfway from where it was at the start
    Run(0.5);
    EXPECT_EQ(o.transform().Position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(startedAt.size(), 1u);
}

// The callback comes first and the start value second, so the tween runs from 0 to 4. The other
// way round, halfway would be (6.5, 4.5, 4.5).
TEST_F(SingleTweenTest, OnStartMayPlaceTheObjectBeforeTheStartValueIsRead) {
    GameObject& o = Object({9, 9, 9});
    tweens.Move(o, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnStart([&] {
        o.transform().SetPosition({0, 0, 0});
    });
    Run(0.5);
    ExpectNear(o.transform().Position(), {2, 0, 0});
}

TEST_F(SingleTweenTest, LoopsEndWhereTheirTypeSays) {
    struct Case {
        int loops;
        LoopType type;
        double midSecond;  // value half-way through the second loop
        double end;
    };
    const Case cases[] = {
        {1, LoopType::Restart, 10, 10}, {2, LoopType::Restart, 5, 10}, {2, LoopType::Yoyo, 5, 0},
        {3, LoopType::Yoyo, 5, 10},     {4, LoopType::Yoyo, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        float value = 0;
        int completed = 0;
        Tween t = tweens.TweenFloat([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completed; });
        Run(1.5);
        if (c.loops > 1) {
            EXPECT_FLOAT_EQ(value, static_cast<float>(c.midSecond));
            EXPECT_EQ(t.CompletedLoops(), 1);
        }
        // Together with the 1.5 s above this passes the end of the last loop, so the tween is over
        // before value and completed, which its lambdas hold by reference, go out of scope.
        Run(c.loops);
        EXPECT_FLOAT_EQ(value, static_cast<float>(c.end));
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(SingleTweenTest, YoyoPlaysItsEaseBackwardsOnTheWayBack) {
    float value = 0;
    tweens.TweenFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    Run(1.25);  // a quarter of the way back: the mirror of 0.75 on the way out
    // The mirrored curve gives 0.75 * 0.75; a fresh InQuad on the return would give 1 - 0.25 *
    // 0.25 = 0.9375.
    EXPECT_FLOAT_EQ(value, 0.5625f);
}

TEST_F(SingleTweenTest, EndlessLoopsNeverCompleteUntilKilled) {
    GameObject& o = Object({0, 0, 0});
    int completed = 0;
    Tween t = tweens.Scale(o, 2.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(kInfiniteLoops, LoopType::Yoyo)
                  .OnComplete([&] { ++completed; });
    // Set before the first frame, so the tween starts from 1.
    o.transform().SetLocalScale({1, 1, 1});
    // 20.5 loops of 0.5 s: after twenty whole ones the yoyo is on an outward pass again, and half
    // of 1 to 2 is 1.5.
    Run(10.25);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.CompletedLoops(), 20);
    ExpectNear(o.transform().LocalScale(), {1.5f, 1.5f, 1.5f});
    t.Kill();
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(SingleTweenTest, RealTimeTweensRunWhileTheGameClockIsStoppedAndGameTweensFreeze) {
    float game = 0;
    float real = 0;
    int realDone = 0;
    tweens.TweenFloat([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.TweenFloat([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnComplete([&] { ++realDone; });
    Run(0.25);
    // From here the game tween keeps its 0.25, while the one with SetUpdate(true) adds the next
    // 0.5 s and reads 0.75.
    world.time().timeScale = 0;
    Run(0.5);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.75f);
    Run(0.25);
    EXPECT_EQ(realDone, 1);
    EXPECT_FLOAT_EQ(game, 0.25f);
    world.time().timeScale = 0.5f;  // the game clock's scale is followed, too
    Run(0.5);
    EXPECT_FLOAT_EQ(game, 0.5f);
}

// The stopped second counts for the call with SetUpdate(true) alone. The other still needs its
// full eight frames afterwards: seven leave it waiting, the eighth fires it.
TEST_F(SingleTweenTest, DelaysFollowTheTweensClock) {
    int game = 0;
    int real = 0;
    tweens.DelayedCall(0.5f, [&] { ++game; });
    tweens.DelayedCall(0.5f, [&] { ++real; }).SetUpdate(true);
    world.time().timeScale = 0;
    Run(1);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    world.time().timeScale = 1;
    Run(0.4375);
    EXPECT_EQ(game, 0);
    Run(0.0625);
    EXPECT_EQ(game, 1);
}

TEST_F(SingleTweenTest, KillWithAndWithoutCompletion) {
    GameObject& a = Object({0, 0, 0});
    GameObject& b = Object({0, 0, 0});
    int aDone = 0;
    int bDone = 0;
    int bStarted = 0;
    Tween ta = tweens.Move(a, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    // The five second delay keeps this tween from starting by itself, so bStarted and bDone can
    // rise only through the completing kill.
    Tween tb =
        tweens.Move(b, {4, 0, 0}, 1.0f).SetDelay(5).OnStart([&] { ++bStarted; }).OnComplete([&] { ++bDone; });
    Run(0.5);
    ta.Kill();
    tweens.Kill(tb, true);  // not started yet: it starts, jumps to its end and completes
    EXPECT_EQ(aDone, 0);
    ExpectNear(a.transform().Position(), {2, 0, 0});
    EXPECT_EQ(bStarted, 1);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(b.transform().Position(), (Vec3{4, 0, 0}));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    Run(1);
    ExpectNear(a.transform().Position(), {2, 0, 0});
    tb.Kill(true);  // a second kill does nothing
    EXPECT_EQ(bDone, 1);
}

TEST_F(SingleTweenTest, KillAllStopsEveryTweenOfOneTargetOnly) {
    GameObject& a = Object();
    GameObject& b = Object();
    tweens.Move(a, {1, 0, 0}, 1);
    tweens.Scale(a, 3, 1);
    float alpha = 1;
    int fadeDone = 0;
    // The lambdas say nothing about an object, so SetTarget ties this tween to a and makes the
    // count below three.
    tweens.TweenFloat([&] { return alpha; }, [&](float v) { alpha = v; }, 0, 1).SetTarget(&a).OnComplete([&] {
        ++fadeDone;
    });
    Tween other = tweens.Move(b, {1, 0, 0}, 1);
    EXPECT_TRUE(tweens.IsTweening(a));
    EXPECT_EQ(tweens.KillAll(a, true), 3);
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_EQ(a.transform().LocalScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(fadeDone, 1);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tweens.KillAll(a), 0);
}

// A component whose alpha is driven through a generic tween, as interface code does.
class Fader : public Component {
public:
    float alpha = 1;
};

// Covers two kinds of target: a whole object, and one component whose object lives on. Kill(true)
// on the dead handle must not bring the callback back.
TEST_F(SingleTweenTest, TargetDestroyedMidTweenStopsSilently) {
    GameObject& o = Object();
    GameObject& holder = Object();
    Fader* fader = holder.AddComponent<Fader>();
    int completed = 0;
    Tween move = tweens.Move(o, {4, 0, 0}, 1).OnComplete([&] { ++completed; });
    Tween fade =
        tweens.TweenFloat([fader] { return fader->alpha; }, [fader](float v) { fader->alpha = v; }, 0, 1)
            .SetTarget(fader)
            .OnComplete([&] { ++completed; });
    Run(0.5);
    world.Destroy(o);
    world.Destroy(*fader);  // the setter would write into freed memory if it were still called
    Run(1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    move.Kill(true);
    EXPECT_EQ(completed, 0);
}

TEST_F(SingleTweenTest, DestroyRequestedThisFrameAlreadyStopsTheTween) {
    GameObject& o = Object();
    int completed = 0;
    // One frame long, so it would complete in the next frame if the pending destruction did not
    // stop it.
    tweens.Move(o, {4, 0, 0}, 0.0625f).OnComplete([&] { ++completed; });
    world.Destroy(o);  // still exists until the end of the frame
    Run(0.0625);
    EXPECT_EQ(completed, 0);
}

// Makes one tween on its first Update. The lambdas capture this, so the component has to live as
// long as the tween runs.
class MakesTweenInUpdate : public Component {
public:
    float value = 0;
    bool made = false;
    void Update() override {
        if (made)
            return;
        made = true;
        world()
            .System<TweenManager>()
            .TweenFloat([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear);
    }
};

// The creating frame adds no progress, so value is still 0 after it. Four more frames are half of
// the 0.5 s duration.
TEST_F(SingleTweenTest, ATweenMadeDuringAFrameCountsFromThatFrame) {
    auto* maker = Object().AddComponent<MakesTweenInUpdate>();
    Run(0.0625);
    ASSERT_TRUE(maker->made);
    EXPECT_EQ(maker->value, 0.0f);
    Run(0.25);
    EXPECT_FLOAT_EQ(maker->value, 0.5f);
    Run(0.25);
    EXPECT_FLOAT_EQ(maker->value, 1.0f);
}

TEST_F(SingleTweenTest, AnOldHandleNeverControlsTheTweenThatReusesItsSlot) {
    GameObject& o = Object();
    Tween first = tweens.Move(o, {1, 0, 0}, 0.0625f);
    Run(0.125);  // finished and recycled
    Tween second = tweens.Move(o, {2, 0, 0}, 1.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(first == second);
    first.Kill();
    // Done before second has had a frame, while its settings could still change: a 10 s delay
    // reaching it would keep it from arriving within the next second.
    first.SetDelay(10).SetLoops(5);
    EXPECT_TRUE(second.IsActive());
    Run(1);
    EXPECT_EQ(o.transform().Position(), (Vec3{2, 0, 0}));
}

TEST_F(SingleTweenTest, PauseHoldsAndPlayResumes) {
    float value = 0;
    Tween t = tweens.TweenFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                  .SetEase(Ease::Linear);
    Run(0.25);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Run(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Run(0.75);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(SingleTweenTest, ACompletionCallbackMayStartTheNextTweenOnTheSameObject) {
    // A sweep that jumps back and goes again, for ever.
    GameObject& shine = Object();
    int sweeps = 0;
    std::function<void()> animate = [&] {
        tweens.LocalMoveX(shine, 2.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
            ++sweeps;
            Vec3 p = shine.transform().LocalPosition();
            // The end value is already written when this runs, so the jump to -2 stands and the
            // next sweep starts from there.
            shine.transform().SetLocalPosition({-2.0f, p.y, p.z});
            animate();
        });
    };
    animate();
    // Four sweeps of four frames. The last ends on the final frame, leaving x at -2 and a fifth
    // tween that has not moved yet.
    Run(1);
    EXPECT_EQ(sweeps, 4);
    EXPECT_EQ(shine.transform().LocalPosition().x, -2.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(SingleTweenTest, LateSettingChangesAreRefusedWithAWarning) {
    ScopedLogCapture log;
    float value = 0;
    Tween t = tweens.TweenFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                  .SetEase(Ease::Linear);
    Run(0.5);
    // The tween is running, so each setter logs one warning and changes nothing. With four loops
    // accepted it would still be active after the next half second.
    t.SetDelay(3).SetLoops(4);
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
    Run(0.5);
    EXPECT_FALSE(t.IsActive());
}

// Uses no fixture, because a fixture's World would live until the test is over. The last two calls
// have no expectation: getting through them is the check.
TEST(TweenHandleTest, HandlesOutliveTheirWorldHarmlessly) {
    Tween kept;
    {
        World world;
        GameObject& o = world.CreateObject("o");
        kept = world.System<TweenManager>().Move(o, {1, 0, 0}, 1);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(true);
    kept.SetEase(Ease::OutBack);
}

}  // namespace
}  // namespace orc
