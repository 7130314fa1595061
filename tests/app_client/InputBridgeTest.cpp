// SDL's events as the engine's input: no display needed, the events are made by hand.
#include <gtest/gtest.h>

#include "app/client/InputBridge.h"
#include "engine/input/InputState.h"

namespace orc::app {
namespace {

// SDL_Event is a union, so x and y must go into the member that matches the type: motion for a
// move, button for a press or release. The button number is dropped for a move. A `which` of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL makes out of a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// x and y are fractions of the window, 0 to 1 from its top left, where Mouse takes window
// coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// A 540x960 window drawn at twice its size on a HiDPI screen.
class InputBridgeTest : public ::testing::Test {
protected:
    InputBridgeTest() { bridge.SetSurface({540, 960}, {1080, 1920}); }
    void Frame(std::initializer_list<SDL_Event> events) {
        now += 1.0 / 60;
        // The frame begins before its events are fed, so a press or release counts as new in this
        // frame. An empty list still passes a frame.
        state.BeginFrame(now);
        for (const SDL_Event& e : events)
            bridge.Feed(e);
    }
    InputState state;
    // Declared after state, which must be built first because the bridge is given it here.
    InputBridge bridge{state};
    double now = 0;
};

TEST_F(InputBridgeTest, TheMouseIsThePrimaryPointerInDrawablePixelsFromTheBottom) {
    Frame({Mouse(SDL_MOUSEMOTION, 100, 200), Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)});
    // x is 100 * 2 = 200; y is 200 * 2 = 400 from the top, so 1520 from the bottom.
    EXPECT_EQ(state.MousePosition(), (Vec2{200, 1920 - 400}));
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    Frame({Mouse(SDL_MOUSEBUTTONUP, 100, 200), Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_TRUE(state.GetMouseButtonDown(1));
}

TEST_F(InputBridgeTest, TouchesBecomeTouchesAndTheirMouseCopiesAreIgnored) {
    Frame({Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f),
           Mouse(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
           Mouse(SDL_MOUSEMOTION, 135, 720, 0, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    // 0.25 * 1080 = 270 across; 0.75 * 1920 = 1440 down from the top, which leaves 480 from the
    // bottom. The mouse copies at 135, 720 name the same point in window coordinates.
    EXPECT_EQ(state.GetTouch(0).position, (Vec2{270, 480}));
    EXPECT_FALSE(state.GetMouseButton(0));
    // Still the starting position, so the copied motion was dropped as well as the copied press.
    EXPECT_EQ(state.MousePosition(), (Vec2{0, 0}));

    // A second finger for a pinch gets its own small id; SDL's ids are not kept.
    Frame({Finger(SDL_FINGERDOWN, 123456789, 0.75f, 0.25f), Finger(SDL_FINGERMOTION, 77, 0.3f, 0.75f)});
    ASSERT_EQ(state.TouchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(1).fingerId, 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(bridge.FingersDown(), 2);

    Frame({Finger(SDL_FINGERUP, 77, 0.3f, 0.75f), Finger(SDL_FINGERUP, 123456789, 0.75f, 0.25f),
           Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)});  // an unknown finger moves nothing
    EXPECT_EQ(bridge.FingersDown(), 0);
    // A lifted finger stays listed for this frame as Ended, although the bridge no longer counts
    // it as down; the next frame drops it.
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(state.TouchCount(), 0);
}

TEST_F(InputBridgeTest, TheWheelAndTheKeysReachTheEngine) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    flipped.wheel.preciseY = 0.5f;
    Frame({wheel, flipped, Key(SDL_KEYDOWN, SDLK_UP), Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_F11)});
    // Both events fall in one frame and add up: 2 - 0.5 = 1.5.
    EXPECT_FLOAT_EQ(state.MouseScrollDelta().y, 1.5f);  // the flipped wheel is turned back
    EXPECT_TRUE(state.GetKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(state.GetKey(KeyCode::A));
    EXPECT_TRUE(state.GetKey(KeyCode::F11));

    const std::pair<SDL_Keycode, KeyCode> keys[] = {
        {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_LEFT, KeyCode::LeftArrow},  {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_ESCAPE, KeyCode::Escape},  {SDLK_0, KeyCode::Alpha0},        {SDLK_z, KeyCode::Z},
        {SDLK_F1, KeyCode::F1},          {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_PRINTSCREEN, KeyCode::None},
    };
    // A key without an engine code gives None, and the keypad's Enter arrives as Return.
    for (const auto& [sdl, engine] : keys)
        EXPECT_EQ(InputBridge::KeyFor(sdl), engine) << SDL_GetKeyName(sdl);
}

TEST_F(InputBridgeTest, LosingTheFocusReleasesWhatIsHeld) {
    Frame({Key(SDL_KEYDOWN, SDLK_RIGHT), Mouse(SDL_MOUSEBUTTONDOWN, 10, 10),
           Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key up, button up or finger up is fed, so the releases can only come from the focus
    // event.
    Frame({focus});
    EXPECT_FALSE(state.GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(state.GetMouseButton(0));
    EXPECT_EQ(bridge.FingersDown(), 0);
}

}  // namespace
}  // namespace orc::app
