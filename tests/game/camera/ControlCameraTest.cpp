/*
 * Feeds simulated touches, mouse moves and wheel notches into a ground-dragging camera, one frame
 * at a time, and checks where the camera stands afterwards. Each test starts with its own screen,
 * input, world and camera rig, and the helpers below turn a gesture into a run of frames. Many
 * checks note the ground point under a finger before a gesture and look it up again under the
 * finger's new position, so they test the grip on the ground and not a particular camera path.
 * Gestures leave their fingers down, so a test that goes on has to lift them itself.
 */
#include "game/camera/ControlCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrameDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/game/camera/CameraRig.h"

namespace orc::game {
namespace {

using testing::BuildCameraRig;
using testing::CameraRig;
using testing::ExpectVecNear;

// Middle of the 1080 by 1920 screen. The rig looks straight at the origin, so a finger landing
// here takes hold of the ground at the origin.
constexpr Vec2 kCentre{540, 960};

class ControlCameraTest : public ::testing::Test {
protected:
    // The controller's class-wide state outlives any one world, so it is reset for each test. The
    // members below are built before SetUp runs, so the rig already exists at this point.
    void SetUp() override { CameraController::ResetClassStateForTests(); }

    // Holds finger 0 down at `from` for one frame, then moves it by `step` each frame.
    void DragWithoutLifting(Vec2 from, Vec2 step, int frames) {
        // The landing frame has no movement in it. Later positions are counted from `from`, not
        // from the last frame, so after `frames` steps the finger is at `from + step * frames` and
        // still down.
        drive.Frame([&](InputState& in) { in.TouchDown(0, from); });
        for (int i = 1; i <= frames; ++i)
            drive.Frame([&](InputState& in) { in.TouchMove(0, from + step * static_cast<float>(i)); });
    }
    // Callers pass the place where the finger already is, so that the release adds no movement of
    // its own.
    void Lift(Vec2 at, int fingerId = 0) {
        drive.Frame([&](InputState& in) { in.TouchUp(fingerId, at); });
    }
    // Two fingers down, then the second one moves from `from2` to `to2` in one frame.
    void PinchFrame(Vec2 first, Vec2 from2, Vec2 to2) {
        // Both fingers land in the same frame, which makes the next frame the first one with a
        // change in their distance. Neither finger is lifted here.
        drive.Frame([&](InputState& in) {
            in.TouchDown(0, first);
            in.TouchDown(1, from2);
        });
        drive.Frame([&](InputState& in) { in.TouchMove(1, to2); });
    }
    // The cursor and the notches arrive in one frame, so the zoom aims at the new cursor position.
    void WheelAt(Vec2 cursor, float notches) {
        drive.Frame([&](InputState& in) {
            in.MoveMouse(cursor);
            in.Wheel(notches);
        });
    }
    // A full-width strip of interface over the bottom 300 pixels of the screen.
    GameObject& BottomStrip(int layer) {
        // The object is returned so that a test can change its layer later and repeat the same
        // press.
        GameObject& canvas = CreateCanvas(world, "HUD");
        Image& strip = CreateImage(canvas, "Bottom bar");
        strip.Rect().Place({0.5f, 0.0f}, {0, 0}, {1080, 300});
        strip.gameObject().SetLayer(layer);
        return strip.gameObject();
    }

    // The order of these members matters: the driver takes the world and the input, and the rig is
    // built inside the world, so each must come after what it uses.
    ScopedScreen screen{1080, 1920};
    ScopedInput input;
    World world;
    InputFrameDriver drive{world, *input};
    CameraRig rig = BuildCameraRig(world);
};

struct PanCase {
    std::string name;
    Vec2 stepPerFrame;
    bool pans;
};

// The limit applies to the length of one frame's step, not to the whole drag: 9 pixels a frame for
// 12 frames adds up to 108 and still pans nothing. The step {7, 7} is about 9.9 long and stays
// below, while {6, 8} is exactly 10 and pans, so the limit itself counts as a drag.
TEST_F(ControlCameraTest, FingerMovesBelowTenPixelsPerFrameDoNotPanAndLargerOnesDragTheGroundAlong) {
    const std::vector<PanCase> cases = {
        {"trembling finger", {9, 0}, false},  {"diagonal just short of ten", {7, 7}, false},
        {"slow vertical", {0, -9.9f}, false}, {"exactly ten", {6, 8}, true},
        {"brisk drag", {30, 0}, true},        {"drag toward the horizon", {-20, 25}, true},
    };
    for (const PanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have moved the camera and left it gliding. Without both resets its
        // leftover speed would show up in this case's position and average speed.
        rig.PlaceCamera({0, 50, -50});
        rig.control->StopInertia();
        const Vec3 cameraBefore = rig.CameraPosition();
        const Vec3 groundUnderFinger = rig.Ground(kCentre);
        constexpr int kFrames = 12;
        DragWithoutLifting(kCentre, c.stepPerFrame, kFrames);
        // Where the last drag frame left the finger. For the step {-20, 25} that is {540 - 240,
        // 960 + 300}, or {300, 1260}.
        const Vec2 fingerNow = kCentre + c.stepPerFrame * static_cast<float>(kFrames);
        if (c.pans) {
            // The ground point the finger took hold of stays under it.
            ExpectVecNear(rig.Ground(fingerNow), groundUnderFinger, 1e-2f);
            EXPECT_GT(rig.control->AverageSpeed().Length(), 0.0f);
            EXPECT_FLOAT_EQ(rig.CameraPosition().y, 50.0f);
        } else {
            EXPECT_EQ(rig.CameraPosition(), cameraBefore);
            EXPECT_EQ(rig.control->AverageSpeed(), Vec3::Zero());
        }
        // The finger is released and one idle frame passes, so the next case begins with a fresh
        // touch.
        Lift(fingerNow);
        drive.Frames(1);
    }
}

TEST_F(ControlCameraTest, AfterReleaseTheCameraGlidesOnSlowsDownAndComesToRest) {
    DragWithoutLifting(kCentre, {30, 0}, 10);
    // Measured from the rig's default position before the release, so it holds the direction of
    // the drag alone.
    const Vec3 dragDirection = (rig.CameraPosition() - Vec3{0, 50, -50}).Normalized();
    Lift(kCentre + Vec2{300, 0});

    Vec3 previous = rig.CameraPosition();
    // Larger than any real step, so the first comparison in the loop passes.
    float previousStep = 1e9f;
    for (int frame = 0; frame < 30; ++frame) {
        drive.Frames(1);
        const Vec3 step = rig.CameraPosition() - previous;
        // A positive dot product means the camera still travels the way it was dragged, and the
        // next check wants every step shorter than the one before.
        EXPECT_GT(Dot(step, dragDirection), 0.0f) << "frame " << frame;
        EXPECT_LT(step.Length(), previousStep) << "frame " << frame;
        previousStep = step.Length();
        previous = rig.CameraPosition();
    }
    // Long enough for the glide to end. The speed has to come down to zero, not merely become
    // small, and the ten frames after that show the camera standing still.
    drive.Frames(600);
    EXPECT_EQ(rig.control->AverageSpeed(), Vec3::Zero());
    const Vec3 rest = rig.CameraPosition();
    drive.Frames(10);
    EXPECT_EQ(rig.CameraPosition(), rest);
    EXPECT_FLOAT_EQ(rest.y, 50.0f);
}

TEST_F(ControlCameraTest, TheGlideComesToRestWhileAWindowHasStoppedTheGame) {
    DragWithoutLifting(kCentre, {30, 0}, 10);
    Lift(kCentre + Vec2{300, 0});
    // The scale is set to zero after the release, while the camera is gliding, so a decay that
    // relied on scaled game time would never finish.
    world.time().timeScale = 0.0f;
    drive.Frames(600);
    EXPECT_EQ(rig.control->AverageSpeed(), Vec3::Zero());
}

TEST_F(ControlCameraTest, AFingerRestingOnTheGroundHoldsTheCameraAndOnlyLetsTheGlideDecay) {
    DragWithoutLifting(kCentre, {30, 0}, 10);
    Lift(kCentre + Vec2{300, 0});
    // Some glide has to be left when the finger lands, and the assertion below makes sure of it,
    // since a speed of zero could not fall any further.
    drive.Frames(3);

    // Taken before the finger lands, so the landing frame must not move the camera either.
    const Vec3 held = rig.CameraPosition();
    float speed = rig.control->AverageSpeed().Length();
    ASSERT_GT(speed, 0.0f);
    drive.Frame([&](InputState& in) { in.TouchDown(0, kCentre); });
    // The finger swings between 5 pixels to the right and its starting point, so each frame moves
    // it 5 pixels, below the ten that start a pan.
    for (int i = 1; i <= 20; ++i) {
        // Trembles of a few pixels.
        drive.Frame([&](InputState& in) { in.TouchMove(0, kCentre + Vec2{i % 2 == 0 ? 0.0f : 5.0f, 0}); });
        EXPECT_EQ(rig.CameraPosition(), held) << "frame " << i;
        EXPECT_LT(rig.control->AverageSpeed().Length(), speed) << "frame " << i;
        speed = rig.control->AverageSpeed().Length();
    }
}

TEST_F(ControlCameraTest, SpreadingTwoFingersZoomsTowardThemWithTheGroundFollowingBoth) {
    // Both fingers stay on the column x = 540, so their line does not turn and the gesture is a
    // pure spread, from 400 to 550 pixels apart.
    const Vec2 first{540, 700};
    const Vec2 secondFrom{540, 1100};
    const Vec2 secondTo{540, 1250};
    const Vec3 groundFirst = rig.Ground(first);
    const Vec3 groundSecond = rig.Ground(secondFrom);
    const Vec3 before = rig.CameraPosition();

    PinchFrame(first, secondFrom, secondTo);

    EXPECT_LT(rig.CameraPosition().y, before.y);
    ExpectVecNear(rig.Ground(first), groundFirst, 1e-2f);
    ExpectVecNear(rig.Ground(secondTo), groundSecond, 1e-2f);
    // The camera moved along the line toward the first finger's ground point.
    const Vec3 along = (before - groundFirst).Normalized();
    ExpectVecNear((rig.CameraPosition() - groundFirst).Normalized(), along, 1e-4f);
    // A pinch leaves no speed behind, so nothing glides on after it.
    EXPECT_EQ(rig.control->AverageSpeed(), Vec3::Zero());
}

// `startHeight` also serves as the distance back from the origin, which keeps the view at 45
// degrees in every case.
struct ZoomCase {
    std::string name;
    float startHeight;
    Vec2 secondFrom;
    Vec2 secondTo;
    bool moves;
};

// A zoom that would cross a limit is refused as a whole and not cut short: from height 95 the
// camera stays put although 5 units remain, and from 16 it does not use the last unit either. The
// leaping finger goes from 5 to 600 pixels away from the first one and is ignored too.
TEST_F(ControlCameraTest, PinchKeepsTheCameraBetweenHeightsFifteenAndAHundred) {
    const Vec2 first{540, 800};
    const std::vector<ZoomCase> cases = {
        {"pinching in above would pass 100", 95, {540, 1200}, {540, 1050}, false},
        {"spreading out low would pass 15", 16, {540, 1000}, {540, 1200}, false},
        {"spreading out well within", 50, {540, 1000}, {540, 1200}, true},
        {"pinching in well within", 50, {540, 1200}, {540, 1050}, true},
        {"a finger leaping more than ten times apart", 50, {540, 805}, {540, 1400}, false},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig.PlaceCamera({0, c.startHeight, -c.startHeight});
        const Vec3 before = rig.CameraPosition();
        PinchFrame(first, c.secondFrom, c.secondTo);
        // Two fingers landing zoom by exactly 1, which may round the position by a hair.
        if (c.moves) {
            EXPECT_GT(Distance(rig.CameraPosition(), before), 0.5f);
        } else {
            EXPECT_LT(Distance(rig.CameraPosition(), before), 1e-4f);
        }
        EXPECT_GE(rig.CameraPosition().y, 15.0f);
        EXPECT_LE(rig.CameraPosition().y, 100.0f);
        // Both fingers leave before the next case, so its pinch starts from two new touches.
        drive.Frame([&](InputState& in) {
            in.TouchUp(0, first);
            in.TouchUp(1, c.secondTo);
        });
        drive.Frames(1);
    }
}

// The line between the fingers turns from {200, 300} to {0, 350}. The first pass runs with
// rotation at its default and expects the facing to stay, and the second turns rotation on and
// repeats the same gesture.
TEST_F(ControlCameraTest, TwistingRotatesAboutTheFirstFingerOnlyWhenAllowed) {
    const Vec2 first{540, 800};
    const Vec2 secondFrom{740, 1100};
    const Vec2 secondTo{540, 1150};
    const Vec3 groundFirst = rig.Ground(first);
    const Vec3 groundSecond = rig.Ground(secondFrom);
    const Quat facing = rig.CameraTransform().Rotation();

    PinchFrame(first, secondFrom, secondTo);
    EXPECT_EQ(rig.CameraTransform().Rotation(), facing);
    drive.Frame([&](InputState& in) {
        in.TouchUp(0, first);
        in.TouchUp(1, secondTo);
    });
    drive.Frames(1);

    // Back to the starting pose, because the ground points and the facing noted at the top were
    // measured from there.
    rig.PlaceCamera({0, 50, -50});
    rig.control->SetRotate(true);
    PinchFrame(first, secondFrom, secondTo);
    EXPECT_GT(AngleBetween(rig.CameraTransform().Rotation(), facing), 1.0f);
    // Both fingers keep the ground points they took hold of.
    ExpectVecNear(rig.Ground(first), groundFirst, 1e-2f);
    ExpectVecNear(rig.Ground(secondTo), groundSecond, 1e-2f);
}

struct WheelCase {
    std::string name;
    float startHeight;
    float notches;
    bool moves;
};

// Positive notches zoom in and negative ones out. As with the pinch, a notch that would cross a
// height limit moves the camera not at all.
TEST_F(ControlCameraTest, TheMouseWheelZoomsTowardTheCursorWithinTheSameHeights) {
    const Vec2 cursor{700, 1000};
    const std::vector<WheelCase> cases = {
        {"one notch in", 50, 1, true},
        {"two notches out", 50, -2, true},
        {"in past 15", 16.5f, 1, false},
        {"out past 100", 99, -1, false},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig.PlaceCamera({0, c.startHeight, -c.startHeight});
        const Vec3 before = rig.CameraPosition();
        const Vec3 ground = rig.Ground(cursor);
        WheelAt(cursor, c.notches);
        if (c.moves) {
            // The step keeps the sign of the notches, so -2 moves the camera two scroll steps away
            // from the ground point under the cursor.
            const float step = c.notches * rig.control->EditorScrollSpeed();
            ExpectVecNear(rig.CameraPosition(), before + (ground - before).Normalized() * step, 1e-3f);
            // Zooming toward the cursor keeps the ground under it.
            ExpectVecNear(rig.Ground(cursor), ground, 1e-2f);
        } else {
            EXPECT_EQ(rig.CameraPosition(), before);
        }
    }
}

TEST_F(ControlCameraTest, TheLeftMouseButtonDragsLikeAFinger) {
    const Vec3 groundUnderCursor = rig.Ground(kCentre);
    drive.Frame([&](InputState& in) { in.PressMouse(0, kCentre); });
    for (int i = 1; i <= 10; ++i)
        drive.Frame([&](InputState& in) { in.MoveMouse(kCentre + Vec2{-25, 20} * static_cast<float>(i)); });
    const Vec2 cursorNow = kCentre + Vec2{-250, 200};
    ExpectVecNear(rig.Ground(cursorNow), groundUnderCursor, 1e-2f);

    drive.Frame([&](InputState& in) { in.ReleaseMouse(0, cursorNow); });
    const Vec3 released = rig.CameraPosition();
    drive.Frames(2);
    EXPECT_NE(rig.CameraPosition(), released) << "the drag glides on after release";

    // Moving the mouse with no button held does nothing.
    drive.Frames(600);
    const Vec3 rest = rig.CameraPosition();
    drive.Frame([&](InputState& in) { in.MoveMouse({100, 100}); });
    drive.Frame([&](InputState& in) { in.MoveMouse({400, 600}); });
    EXPECT_EQ(rig.CameraPosition(), rest);
}

TEST_F(ControlCameraTest, PressesOnTheInterfaceNeverMoveTheCameraButLabelsOnLayerTenLetItThrough) {
    GameObject& strip = BottomStrip(/*layer=*/5);
    // Halfway up the 300-pixel bar. Fifteen steps of 40 pixels carry the finger from height 150 to
    // 750, far beyond the bar's top edge, so where the press began decides who owns it.
    const Vec2 onStrip{540, 150};
    const Vec3 start = rig.CameraPosition();

    // A drag that starts on the bar stays the bar's even after it slides onto the map.
    DragWithoutLifting(onStrip, {0, 40}, 15);
    EXPECT_EQ(rig.CameraPosition(), start);
    Lift(onStrip + Vec2{0, 600});
    // Idle frames after the release would reveal a glide if the drag had secretly built up speed.
    drive.Frames(5);
    EXPECT_EQ(rig.CameraPosition(), start);

    // The mouse: a drag on the bar and the wheel over it.
    drive.Frame([&](InputState& in) { in.PressMouse(0, onStrip); });
    drive.Frame([&](InputState& in) { in.MoveMouse(onStrip + Vec2{60, 0}); });
    drive.Frame([&](InputState& in) { in.ReleaseMouse(0, onStrip + Vec2{60, 0}); });
    WheelAt(onStrip, 1);
    drive.Frames(5);
    EXPECT_EQ(rig.CameraPosition(), start);

    // The same drag over a label on layer 10 moves the camera.
    strip.SetLayer(ControlCamera::kCameraPassThroughLayer);
    // Start, step and length are those of the first drag, so the layer alone explains the
    // different outcome.
    DragWithoutLifting(onStrip, {0, 40}, 15);
    EXPECT_NE(rig.CameraPosition(), start);
}

}  // namespace
}  // namespace orc::game
