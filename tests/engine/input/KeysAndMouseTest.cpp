/*
 * Feeds raw key, mouse and touch events into an InputState and checks what it answers frame by
 * frame. BeginFrame opens a frame and drops the previous one's edges and deltas, while held keys
 * and buttons carry over; events sent after it belong to that frame. The last test covers the
 * static Input functions, which read whichever state a ScopedInput has installed.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace orc {
namespace {

TEST(Keys, HeldDownAndUpFollowTheFrames) {
    InputState in;
    in.BeginFrame(0);
    in.KeyDown(KeyCode::F11);
    in.KeyDown(KeyCode::F11);  // auto-repeat
    in.KeyDown(KeyCode::LeftArrow);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::F11));
    EXPECT_TRUE(in.GetKey(KeyCode::F11));
    EXPECT_TRUE(in.GetKeyDown(KeyCode::LeftArrow));
    EXPECT_FALSE(in.GetKey(KeyCode::RightArrow));

    in.BeginFrame(0.016);
    in.KeyDown(KeyCode::F11);  // still repeating: no second press
    EXPECT_FALSE(in.GetKeyDown(KeyCode::F11));
    EXPECT_TRUE(in.GetKey(KeyCode::F11));

    in.BeginFrame(0.033);
    in.KeyUp(KeyCode::F11);
    in.KeyUp(KeyCode::Escape);  // never pressed
    // The release shows as an edge in this frame only, and F11 already reads as not held. Escape
    // was never down, so its release makes no edge.
    EXPECT_TRUE(in.GetKeyUp(KeyCode::F11));
    EXPECT_FALSE(in.GetKey(KeyCode::F11));
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(in.GetKey(KeyCode::LeftArrow));

    in.BeginFrame(0.05);
    EXPECT_FALSE(in.GetKeyUp(KeyCode::F11));
    // Pressed and released between two frames: both edges, not held.
    in.KeyDown(KeyCode::Escape);
    in.KeyUp(KeyCode::Escape);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.GetKey(KeyCode::Escape));

    // None and Count are not real keys, so pressing them must leave nothing held.
    in.KeyDown(KeyCode::None);
    in.KeyDown(KeyCode::Count);
    EXPECT_FALSE(in.GetKey(KeyCode::None));
    EXPECT_FALSE(in.GetKey(KeyCode::Count));
}

TEST(Keys, CharactersMapToLetterAndDigitKeys) {
    EXPECT_EQ(KeyCodeForCharacter('a'), KeyCode::A);
    EXPECT_EQ(KeyCodeForCharacter('Z'), KeyCode::Z);
    EXPECT_EQ(KeyCodeForCharacter('7'), KeyCode::Alpha7);
    EXPECT_EQ(KeyCodeForCharacter('#'), KeyCode::None);
}

TEST(Mouse, ButtonsWheelAndMovementArePerFrame) {
    InputState in;
    in.BeginFrame(0);
    in.MoveMouse({100, 100});
    in.PressMouse(1, {110, 90});
    in.Wheel(1);
    in.Wheel(2, -1);
    EXPECT_EQ(in.MousePosition(), (Vec2{110, 90}));
    // Movement adds up from the starting position (0, 0): first (100, 100), then (10, -10) because
    // a press also carries a position.
    EXPECT_EQ(in.MouseDelta(), (Vec2{110, 90}));
    // The first argument scrolls vertically and the second horizontally: y is 1 + 2 = 3 and x is
    // -1.
    EXPECT_EQ(in.MouseScrollDelta(), (Vec2{-1, 3}));
    EXPECT_TRUE(in.GetMouseButtonDown(1));
    EXPECT_FALSE(in.GetMouseButtonDown(0));

    in.BeginFrame(0.016);
    EXPECT_EQ(in.MouseDelta(), (Vec2{0, 0}));
    EXPECT_EQ(in.MouseScrollDelta(), (Vec2{0, 0}));
    EXPECT_FALSE(in.GetMouseButtonDown(1));
    EXPECT_TRUE(in.GetMouseButton(1));
    EXPECT_TRUE(in.AnyKey());
    in.ReleaseMouse(1, {120, 90});
    EXPECT_TRUE(in.GetMouseButtonUp(1));
    EXPECT_EQ(in.MouseDelta(), (Vec2{10, 0}));
}

TEST(Focus, LosingFocusReleasesEverything) {
    InputState in;
    in.BeginFrame(0);
    in.KeyDown(KeyCode::W);
    in.PressMouse(0, {1, 1});
    in.TouchDown(0, {5, 5});
    // A new frame first, so that the presses are old and the releases below stand out as this
    // frame's edges.
    in.BeginFrame(0.016);
    in.ReleaseAll();
    EXPECT_TRUE(in.GetKeyUp(KeyCode::W));
    EXPECT_FALSE(in.GetKey(KeyCode::W));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    ASSERT_EQ(in.TouchCount(), 1);
    // A lost touch is canceled, not ended, and stays listed for this one frame so that game code
    // can see it.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    in.BeginFrame(0.033);
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_FALSE(in.AnyKey());
}

TEST(Input, ReadsTheInstalledStateAndRestoresThePreviousOne) {
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // the idle built-in state
    {
        ScopedInput outer;
        outer->KeyDown(KeyCode::Space);
        EXPECT_TRUE(Input::GetKey(KeyCode::Space));
        {
            // Installing a second state hides the first without changing it. Leaving the block
            // brings the outer one back with Space still held, and the touch made inside is gone
            // with the inner state.
            ScopedInput inner;
            EXPECT_FALSE(Input::GetKey(KeyCode::Space));
            inner->TouchDown(4, {1, 2});
            EXPECT_EQ(Input::TouchCount(), 1);
            EXPECT_EQ(&Input::State(), &inner.state());
        }
        EXPECT_TRUE(Input::GetKey(KeyCode::Space));
        EXPECT_EQ(Input::TouchCount(), 0);
    }
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace
}  // namespace orc
