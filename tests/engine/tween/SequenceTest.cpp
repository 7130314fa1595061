/*
 * Exercises how a Sequence lays tweens, intervals and callbacks on one timeline and plays them
 * frame by frame. TweenFixture supplies the world, the tween system and Run, which advances time
 * in steps of 1/16 second, so a time in seconds times 16 gives the frame number expected in the
 * log. Tests build a sequence, run part of it, and check both the driven values and the log, whose
 * order shows the order in which callbacks fired.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace orc {
namespace {

class SequenceTest : public TweenFixture {
protected:
    std::vector<std::string> log;
    // The frame number is read when the callback fires, not when it is built, so an entry such as
    // "blast@15" records when it happened. The text is captured by value because the callback
    // outlives this call.
    TweenCallback Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(world.time().frameCount)); };
    }
};

TEST_F(SequenceTest, CallbacksFireInTheFrameThatReachesTheirTime) {
    // A one-second charge: glow at 0, the blast at 0.9, glow off at 1.
    Sequence seq = tweens.CreateSequence()
                       .InsertCallback(0, Note("glow"))
                       .InsertCallback(0.9f, Note("blast"))
                       .InsertCallback(1.0f, Note("off"))
                       .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Run(0.875);  // frame 14
    EXPECT_EQ(log, (std::vector<std::string>{"glow@1"}));
    Run(0.125);
    // 0.9 s falls between frame 14 (0.875) and frame 15 (0.9375), so the blast waits for frame 15.
    // At frame 16 the last callback comes before completion.
    EXPECT_EQ(log, (std::vector<std::string>{"glow@1", "blast@15", "off@16", "done@16"}));
    EXPECT_FALSE(seq.IsActive());
    Run(1);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SequenceTest, AppendJoinAndIntervalsLayOutTheTimeline) {
    GameObject& o = Object({0, 0, 0});
    // Join starts with the part appended before it, so the scale runs beside the first move and
    // adds no length: 1 + 0.5 + 1 = 2.5 s, which is frame 40.
    Sequence seq = tweens.CreateSequence()
                       .Append(tweens.Move(o, {4, 0, 0}, 1).SetEase(Ease::Linear))
                       .Join(tweens.Scale(o, 2.0f, 0.5f).SetEase(Ease::Linear))
                       .AppendInterval(0.5f)
                       .Append(tweens.Move(o, {4, 4, 0}, 1).SetEase(Ease::Linear))
                       .AppendCallback(Note("end"))
                       .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Run(0.25);
    ExpectNear(o.transform().Position(), {1, 0, 0});
    ExpectNear(o.transform().LocalScale(), {1.5f, 1.5f, 1.5f});
    Run(1);  // 1.25: inside the interval
    ExpectNear(o.transform().Position(), {4, 0, 0});
    ExpectNear(o.transform().LocalScale(), {2, 2, 2});
    Run(0.75);  // 2.0: the second move starts from where the first ended
    ExpectNear(o.transform().Position(), {4, 2, 0});
    EXPECT_TRUE(log.empty());
    Run(0.5);
    EXPECT_EQ(o.transform().Position(), (Vec3{4, 4, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"end@40", "done@40"}));
}

TEST_F(SequenceTest, InsertPlacesATweenAtItsOwnTimeAndPartsKeepTheirDelayAndLoops) {
    float a = 0;
    float b = 0;
    // Append goes after the end of the inserted tween, at 1.5. There b waits until 1.75, climbs to
    // 1 at 2.0 and returns to 0 at 2.25, frame 36.
    Sequence seq =
        tweens.CreateSequence()
            .Insert(
                1.0f,
                tweens.TweenFloat([&] { return a; }, [&](float v) { a = v; }, 1, 0.5f).SetEase(Ease::Linear))
            .Append(tweens.TweenFloat([&] { return b; }, [&](float v) { b = v; }, 1, 0.25f)
                        .SetEase(Ease::Linear)
                        .SetDelay(0.25f)
                        .SetLoops(2, LoopType::Yoyo))
            .AppendCallback(Note("end"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);  // 1 + 0.5, then 0.25 delay + 2 × 0.25
    Run(1.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Run(0.5);  // 1.75: b's delay is over, half its way out
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    Run(0.125);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Run(0.375);
    EXPECT_EQ(b, 0.0f);  // back where it started
    EXPECT_EQ(log, (std::vector<std::string>{"end@36"}));
}

TEST_F(SequenceTest, OnStartRunsBeforeThePartsReadTheirStartValues) {
    // A label that rises and fades; the start puts it back in place, opaque.
    GameObject& label = Object({5, 5, 5});
    float alpha = 0;
    // Were the start values read when the parts are created, the label would set out from {5, 5,
    // 5} and alpha would stay at 0. Reading them after OnStart gives half of 3 and half of 1 at
    // the midpoint.
    tweens.CreateSequence()
        .OnStart([&] {
            label.transform().SetLocalPosition({0, 0, 0});
            alpha = 1;
        })
        .Append(tweens.LocalMove(label, {0, 3, 0}, 2).SetEase(Ease::Linear))
        .Join(
            tweens.TweenFloat([&] { return alpha; }, [&](float v) { alpha = v; }, 0, 2).SetEase(Ease::Linear))
        .OnComplete(Note("hide"));
    Run(1);
    ExpectNear(label.transform().LocalPosition(), {0, 1.5f, 0});
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    Run(1);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"hide@32"}));
}

TEST_F(SequenceTest, RestartLoopsRewindThePartsAndRepeatTheCallbacks) {
    GameObject& o = Object({0, 0, 0});
    Sequence seq = tweens.CreateSequence()
                       .Append(tweens.Move(o, {4, 0, 0}, 1).SetEase(Ease::Linear))
                       .InsertCallback(0.25f, Note("quarter"))
                       .SetLoops(2, LoopType::Restart)
                       .OnComplete(Note("done"));
    // Frame 17 is one step into the second pass. The object has jumped back to the start and moved
    // 4 × 0.0625 = 0.25.
    Run(1.0625);
    ExpectNear(o.transform().Position(), {0.25f, 0, 0});
    EXPECT_EQ(seq.CompletedLoops(), 1);
    Run(0.9375);
    EXPECT_EQ(o.transform().Position(), (Vec3{4, 0, 0}));
    // The callback's place is relative to its pass: frame 4, then 16 + 4 = 20. Completion comes
    // once, after both passes.
    EXPECT_EQ(log, (std::vector<std::string>{"quarter@4", "quarter@20", "done@32"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayBackAndPassTheCallbacksOnTheWayBack) {
    GameObject& o = Object({0, 0, 0});
    tweens.CreateSequence()
        .Append(tweens.Move(o, {4, 0, 0}, 1).SetEase(Ease::Linear))
        .InsertCallback(0.25f, Note("quarter"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("done"));
    Run(1.5);
    ExpectNear(o.transform().Position(), {2, 0, 0});
    Run(0.5);
    EXPECT_EQ(o.transform().Position(), (Vec3{0, 0, 0}));
    // The way back begins at 1 s and reaches the 0.25 mark after another 0.75 s, at 1.75 s, which
    // is frame 28.
    EXPECT_EQ(log, (std::vector<std::string>{"quarter@4", "quarter@28", "done@32"}));
}

TEST_F(SequenceTest, EndlessSequencesRunUntilKilled) {
    int beats = 0;
    Sequence seq = tweens.CreateSequence()
                       .AppendInterval(0.25f)
                       .AppendCallback([&] { ++beats; })
                       .SetLoops(kInfiniteLoops)
                       .OnComplete(Note("done"));
    Run(2);
    // Each pass is 0.25 s long, so two seconds hold eight.
    EXPECT_EQ(beats, 8);
    seq.Kill();
    Run(1);
    EXPECT_EQ(beats, 8);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, KillWithCompletionFiresTheCallbacksStillAheadOnceAndSetsEndValues) {
    GameObject& o = Object({0, 0, 0});
    Sequence seq = tweens.CreateSequence()
                       .InsertCallback(0, Note("glow"))
                       .Append(tweens.Move(o, {4, 0, 0}, 1))
                       .InsertCallback(0.9f, Note("blast"))
                       .InsertCallback(1.0f, Note("off"))
                       .OnComplete(Note("done"));
    Run(0.5);
    // Completion happens inside this call, so what was still ahead is logged with frame 8, in
    // timeline order. The glow has already fired and is not repeated.
    seq.Kill(true);
    EXPECT_EQ(o.transform().Position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"glow@1", "blast@8", "off@8", "done@8"}));

    log.clear();
    Sequence other = tweens.CreateSequence().InsertCallback(0.5f, Note("late")).OnComplete(Note("done"));
    Run(0.25);
    // Without the argument, Kill drops the pending callback and OnComplete alike.
    other.Kill();
    Run(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, APartWhoseObjectDiesDropsOutAndTheRestGoesOn) {
    GameObject& doomed = Object({0, 0, 0});
    GameObject& survivor = Object({0, 0, 0});
    tweens.CreateSequence()
        .Append(tweens.Move(doomed, {4, 0, 0}, 1).SetEase(Ease::Linear))
        .Join(tweens.Move(survivor, {4, 0, 0}, 1).SetEase(Ease::Linear))
        .InsertCallback(0.75f, Note("later"))
        .OnComplete(Note("done"));
    Run(0.5);
    // Only the doomed object's part is lost. The timeline keeps its length, so the later callback
    // and completion still come at frames 12 and 16.
    world.Destroy(doomed);
    Run(0.5);
    EXPECT_EQ(survivor.transform().Position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"later@12", "done@16"}));
}

TEST_F(SequenceTest, ASequenceWhoseTargetDiesStopsSilently) {
    GameObject& owner = Object();
    GameObject& moved = Object();
    tweens.CreateSequence()
        .SetTarget(&owner)
        .Append(tweens.Move(moved, {4, 0, 0}, 1).SetEase(Ease::Linear))
        .InsertCallback(0.75f, Note("later"))
        .OnComplete(Note("done"));
    Run(0.5);
    world.Destroy(owner);
    Run(1);
    // The moved object is still alive but stays where it was at 0.5 s, halfway to 4. The target's
    // death ends the whole sequence, without completion.
    ExpectNear(moved.transform().Position(), {2, 0, 0});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsEverythingAfterIt) {
    // Declared first so the callback can capture it by reference; by the time a frame runs, it
    // holds the finished sequence.
    Sequence seq;
    seq = tweens.CreateSequence()
              .InsertCallback(0.01f,
                              [&] {
                                  log.push_back("first");
                                  seq.Kill();
                              })
              .InsertCallback(0.02f, Note("second"))
              .OnComplete(Note("done"));
    // The first frame, 0.0625 s long, crosses both 0.01 and 0.02. The kill must therefore take
    // effect in the middle of a frame, before the second callback.
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(SequenceTest, ChainedMovesStayChainedWhenOneFrameCrossesSeveralParts) {
    GameObject& o = Object({0, 0, 0});
    tweens.CreateSequence()
        .Append(tweens.Move(o, {4, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .Append(tweens.Move(o, {4, 4, 0}, 0.25f).SetEase(Ease::Linear))
        .Append(tweens.Move(o, {0, 4, 0}, 1.0f).SetEase(Ease::Linear));
    world.time().timeScale = 10;  // 0.625 s of game time per frame
    driver.Frames(1);
    // The frame passes both short moves and goes 0.125 s into the third, giving x = 4 - 4 × 0.125
    // = 3.5. Each crossed move has to finish before the next reads its start, or y would not be 4.
    ExpectNear(o.transform().Position(), {3.5f, 4, 0});
}

TEST_F(SequenceTest, RealTimeSequencesDriveTheirPartsWhileTheGameClockIsStopped) {
    float value = 0;
    tweens.CreateSequence()
        .Append(
            tweens.TweenFloat([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetEase(Ease::Linear))
        .AppendCallback(Note("done"))
        .SetUpdate(true);
    // Only game time stops. Frames are still counted, so completion at one real second is logged
    // as frame 16.
    world.time().timeScale = 0;
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Run(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"done@16"}));
}

TEST_F(SequenceTest, APartIsDrivenOnlyByItsSequence) {
    float value = 0;
    Tween part =
        tweens.TweenFloat([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
    tweens.CreateSequence().AppendInterval(0.5f).Append(part);
    Run(0.75);
    // The part starts at 0.5 s and has run for 0.25 s. Driven on its own as well, it would be
    // further along, and it would add to the active count.
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(SequenceTest, BuildingMistakesAreRefusedWithAWarning) {
    ScopedLogCapture capture;
    GameObject& o = Object();
    Sequence inner = tweens.CreateSequence();
    Sequence outer = tweens.CreateSequence().Append(inner);  // no nesting
    Tween move = tweens.Move(o, {1, 0, 0}, 1);
    outer.Append(move).Append(move);  // a part belongs to one place only
    // The nested sequence and the repeated tween add nothing, leaving the single one-second move.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Tween running = tweens.Move(o, {2, 0, 0}, 1);
    Run(0.0625);
    outer.AppendInterval(3).Append(running);  // outer has started; running too
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    // One warning for each refusal: the nested sequence, the tween appended twice, the interval
    // added after the start, and the tween already running.
    EXPECT_EQ(capture->Count(LogLevel::Warning), 4);
}

// With a duration of zero, the first frame does it all, and the order holds: start, callbacks,
// completion.
TEST_F(SequenceTest, AnEmptySequenceCompletesAtOnce) {
    tweens.CreateSequence().InsertCallback(0, Note("zero")).OnStart(Note("start")).OnComplete(Note("done"));
    Run(0.0625);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "zero@1", "done@1"}));
}

}  // namespace
}  // namespace orc
