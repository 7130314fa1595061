/*
 * Checks touches as game code meets them: an InputFrameDriver delivers events and runs world
 * frames, and a Recorder component copies what Input reports in each Update. The tests then
 * compare those snapshots by frame index. The rule behind most of them is that a touch shows as
 * Began in one frame and as Ended or Canceled in a later one, even when the device events arrive
 * together. Taps, pinches, reused finger ids and stray events are tried against it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrameDriver.h"

namespace orc {
namespace {

// What game code saw in each frame's Update.
struct Seen {
    int touchCount = 0;
    std::vector<Touch> touches;
    bool mouseDown = false, mouseHeld = false, mouseUp = false;
};

// Reads through the static Input functions from inside Update, the way a game component would.
// Each snapshot is a copy, because the live state moves on with the next frame.
class Recorder : public Component {
public:
    std::vector<Seen> frames;

protected:
    void Update() override {
        Seen s;
        s.touchCount = Input::TouchCount();
        for (int i = 0; i < s.touchCount; ++i)
            s.touches.push_back(Input::GetTouch(i));
        s.mouseDown = Input::GetMouseButtonDown(0);
        s.mouseHeld = Input::GetMouseButton(0);
        s.mouseUp = Input::GetMouseButtonUp(0);
        frames.push_back(s);
    }
};

class TouchTest : public ::testing::Test {
protected:
    // The driver takes the input and the world, so both must be declared before it. Clearing after
    // the warm-up frame makes frames[0] the first frame a test drives itself.
    TouchTest() : driver(world, *input) {
        recorder = world.CreateObject("recorder").AddComponent<Recorder>();
        driver.Frame();  // let the recorder start
        recorder->frames.clear();
    }

    // Counts over all recorded frames, so a test can show that an edge was seen exactly once and
    // not merely at the expected index.
    int FramesWhere(auto predicate) const {
        int n = 0;
        for (const Seen& s : recorder->frames)
            n += predicate(s) ? 1 : 0;
        return n;
    }

    ScopedInput input;
    World world;
    InputFrameDriver driver;
    Recorder* recorder = nullptr;
};

// The touch count is tested first; without it, a frame with no touches would index an empty
// vector.
bool BeganThisFrame(const Seen& s) {
    return s.touchCount == 1 && s.touches[0].phase == TouchPhase::Began;
}

TEST_F(TouchTest, ATapBeginsInExactlyOneFrame) {
    driver.Tap({300, 400});
    driver.Frames(3);
    // A tap takes two frames, one for the press and one for the release, and three idle ones
    // follow: 2 + 3 = 5.
    ASSERT_EQ(recorder->frames.size(), 5u);
    EXPECT_EQ(FramesWhere(BeganThisFrame), 1);
    EXPECT_EQ(recorder->frames[0].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(recorder->frames[1].touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(recorder->frames[2].touchCount, 0);

    driver.Click({10, 20});
    driver.Frames(2);
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.mouseDown; }), 1);
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.mouseUp; }), 1);
    EXPECT_EQ(Input::MousePosition(), (Vec2{10, 20}));
}

TEST_F(TouchTest, PressAndReleaseBeforeOneFrameAreNotLost) {
    // All four events arrive before the same Update. The touch is spread over two frames, Began
    // and then Ended, while the mouse reports both edges in the one frame and is not held.
    driver.Frame([](InputState& in) {
        in.TouchDown(3, {50, 60});
        in.TouchUp(3, {52, 61});
        in.PressMouse(0, {5, 5});
        in.ReleaseMouse(0, {5, 5});
    });
    driver.Frames(2);
    const auto& f = recorder->frames;
    ASSERT_EQ(f[0].touchCount, 1);
    EXPECT_EQ(f[0].touches[0].phase, TouchPhase::Began);
    // The phase is still Began, but the position is already the one from the release.
    EXPECT_EQ(f[0].touches[0].position, (Vec2{52, 61}));
    EXPECT_TRUE(f[0].mouseDown);
    EXPECT_TRUE(f[0].mouseUp);
    EXPECT_FALSE(f[0].mouseHeld);
    ASSERT_EQ(f[1].touchCount, 1);
    EXPECT_EQ(f[1].touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(f[1].mouseDown);
    EXPECT_FALSE(f[1].mouseUp);
    EXPECT_EQ(f[2].touchCount, 0);
}

TEST_F(TouchTest, PhasesAndDeltasProgressFrameByFrame) {
    driver.Frame([](InputState& in) { in.TouchDown(0, {100, 100}); });
    driver.Frame();
    driver.Frame([](InputState& in) {
        // The deltas are (4, 0) and (6, -5), which the frame reports as one Moved touch with (10,
        // -5).
        in.TouchMove(0, {104, 100});
        in.TouchMove(0, {110, 95});  // two device events in one frame add up
    });
    driver.Frame([](InputState& in) { in.TouchMove(0, {110, 95}); });  // no real movement
    driver.Frame([](InputState& in) { in.TouchUp(0, {112, 95}); });
    driver.Frame();
    struct Expect {
        TouchPhase phase;
        Vec2 position;
        Vec2 delta;
    };
    const Expect expected[] = {
        {TouchPhase::Began, {100, 100}, {0, 0}},  {TouchPhase::Stationary, {100, 100}, {0, 0}},
        {TouchPhase::Moved, {110, 95}, {10, -5}}, {TouchPhase::Stationary, {110, 95}, {0, 0}},
        {TouchPhase::Ended, {112, 95}, {2, 0}},
    };
    // A reference to the recorder's own vector, so the frames driven further down appear in it
    // too: the touch goes down in f[6], is canceled in f[7] and is gone in f[8].
    const auto& f = recorder->frames;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        ASSERT_EQ(f[i].touchCount, 1) << "frame " << i;
        EXPECT_EQ(f[i].touches[0].phase, expected[i].phase) << "frame " << i;
        EXPECT_EQ(f[i].touches[0].position, expected[i].position) << "frame " << i;
        EXPECT_EQ(f[i].touches[0].deltaPosition, expected[i].delta) << "frame " << i;
    }
    EXPECT_EQ(f[5].touchCount, 0);

    // Canceled by the system: reported once, then gone.
    driver.Frame([](InputState& in) { in.TouchDown(1, {1, 1}); });
    driver.Frame([](InputState& in) { in.TouchCancel(1); });
    driver.Frame();
    EXPECT_EQ(f[7].touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(f[8].touchCount, 0);
}

TEST_F(TouchTest, TwoFingersPinchWithTheirOwnDeltas) {
    driver.Frame([](InputState& in) {
        in.TouchDown(7, {500, 900});
        in.TouchDown(2, {600, 1000});
    });
    driver.Frame([](InputState& in) {
        in.TouchMove(7, {480, 880});  // spreading apart
        in.TouchMove(2, {620, 1020});
    });
    driver.Frame([](InputState& in) { in.TouchUp(7, {480, 880}); });
    driver.Frame();
    const auto& f = recorder->frames;
    ASSERT_EQ(f[1].touchCount, 2);
    const Touch first = f[1].touches[0];
    const Touch second = f[1].touches[1];
    EXPECT_EQ(first.fingerId, 7);  // order of touching down, not of finger ids
    EXPECT_EQ(second.fingerId, 2);
    EXPECT_EQ(first.phase, TouchPhase::Moved);
    EXPECT_EQ(first.deltaPosition, (Vec2{-20, -20}));
    EXPECT_EQ(second.deltaPosition, (Vec2{20, 20}));
    // Where the fingers were a frame ago, as a pinch works it out.
    const float before =
        ((first.position - first.deltaPosition) - (second.position - second.deltaPosition)).Length();
    // The fingers were (100, 100) apart, about 141, and are now (140, 140) apart, about 198. The
    // ratio is 1.4, and anything above 1 means spreading.
    const float now = (first.position - second.position).Length();
    EXPECT_GT(now / before, 1.0f);

    // The lifted finger keeps its place for the frame that reports Ended. Only in the next one
    // does it leave the list, and finger 2 moves up to index 0.
    ASSERT_EQ(f[2].touchCount, 2);
    EXPECT_EQ(f[2].touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f[2].touches[1].phase, TouchPhase::Stationary);
    ASSERT_EQ(f[3].touchCount, 1);
    EXPECT_EQ(f[3].touches[0].fingerId, 2);
}

TEST_F(TouchTest, QuickNearbyTapsCountUp) {
    driver.Tap({300, 300});
    driver.Tap({310, 305});  // soon and close: a double tap
    driver.Tap({305, 300});  // and a triple
    driver.Tap({900, 300});  // far away
    driver.Frames(40);       // wait well past the window
    driver.Tap({900, 300});
    std::vector<int> counts;
    for (const Seen& s : recorder->frames) {
        if (BeganThisFrame(s))
            counts.push_back(s.touches[0].tapCount);
    }
    // The count grows only when a tap is both soon and close. The fourth is too far from the
    // third, and the fifth, though at the same spot as the fourth, comes 40 frames later, so each
    // starts again at 1.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST_F(TouchTest, AFingerIdReusedAtOnceWaitsForTheOldTouchToClear) {
    // The second press waits until the first touch has shown Began in f[0] and Ended in f[1]. The
    // move that follows it goes to the waiting touch, which therefore begins in f[2] at (25, 20)
    // and not at (20, 20).
    driver.Frame([](InputState& in) {
        in.TouchDown(0, {10, 10});
        in.TouchUp(0, {10, 10});
        in.TouchDown(0, {20, 20});  // the same finger id again before any frame
        in.TouchMove(0, {25, 20});
    });
    driver.Frames(3);
    const auto& f = recorder->frames;
    // The same finger id must never be listed twice in one frame.
    for (const Seen& s : f)
        EXPECT_LE(s.touchCount, 1);
    ASSERT_EQ(f[0].touchCount, 1);
    EXPECT_EQ(f[0].touches[0].position, (Vec2{10, 10}));
    EXPECT_EQ(f[1].touches[0].phase, TouchPhase::Ended);
    ASSERT_EQ(f[2].touchCount, 1);
    EXPECT_EQ(f[2].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[2].touches[0].position, (Vec2{25, 20}));
    EXPECT_EQ(f[3].touches[0].phase, TouchPhase::Stationary);
}

TEST_F(TouchTest, StrayAndOutOfRangeEventsAreHarmless) {
    driver.Frame([](InputState& in) {
        in.TouchMove(9, {1, 1});  // never went down
        in.TouchUp(9, {1, 1});
        in.TouchCancel(9);
        // Button numbers outside the range, here -1 and kMouseButtons itself, are ignored, so no
        // press is registered.
        in.PressMouse(-1, {0, 0});
        in.PressMouse(InputState::kMouseButtons, {0, 0});
        in.ReleaseMouse(1, {0, 0});  // not held
    });
    EXPECT_EQ(recorder->frames[0].touchCount, 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::AnyKeyDown());
    // Asking for a touch that is not there gives one with finger id -1, for an index past the end
    // as well as a negative one.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
    EXPECT_FALSE(Input::GetMouseButton(99));
}

}  // namespace
}  // namespace orc
