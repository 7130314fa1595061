/*
 * Drives the client as a player would, by pushing synthetic SDL events and running harness frames
 * between them so that the client handles one step before the next arrives. Callers give points in
 * drawable pixels from the bottom left; mouse events carry them as window coordinates, finger
 * events as fractions. Pushed events don't change SDL's own mouse and keyboard state, so only code
 * that reads the event queue sees them. The two lookup functions at the end return overlay button
 * centres in the same screen space, ready to pass to a click or touch.
 */
#include "tests/support/client/SdlPointer.h"

#include "app/client/AdBreakOverlay.h"
#include "app/client/DeveloperPanel.h"

namespace orc::app::testing {

// Window and drawable sizes differ on high-density displays, so each axis is scaled by their
// ratio. With a 640x360 window and a 1280x720 drawable, (320, 180) becomes x = 320 * 640 / 1280 =
// 160 and y = (720 - 180) * 360 / 720 = 270.
SDL_Point SdlPointer::WindowPoint(Vec2 screen) const {
    const PixelSize w = harness.client().Window().WindowSize();
    const PixelSize d = harness.client().Window().DrawableSize();
    return {static_cast<int>(screen.x * w.width / d.width),
            static_cast<int>((d.height - screen.y) * w.height / d.height)};
}

namespace {

// The pointer moved to `p` (with `buttons` held).
void PushMotion(SDL_Point p, Uint32 which = 0, Uint32 buttons = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = p.x;
    e.motion.y = p.y;
    e.motion.which = which;
    e.motion.state = buttons;
    SDL_PushEvent(&e);
}

// The left button pressed or released at `p`.
void PushLeftButton(SDL_Point p, bool down, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = p.x;
    e.button.y = p.y;
    e.button.which = which;
    SDL_PushEvent(&e);
}

}  // namespace

void SdlPointer::Click(Vec2 screen, Uint32 which) {
    const SDL_Point p = WindowPoint(screen);
    PushMotion(p, which);
    // The motion gets its own frame, so the client knows the pointer's position before the press
    // comes.
    harness.Frames(1);
    PushLeftButton(p, true, which);
    harness.Frames(1);
    PushLeftButton(p, false, which);
    harness.Frames(2);
}

void SdlPointer::Drag(Vec2 from, Vec2 to) {
    constexpr int kSteps = 6;
    SDL_Point p = WindowPoint(from);
    PushMotion(p);
    harness.Frames(1);
    PushLeftButton(p, true);
    harness.Frames(1);
    for (int step = 1; step <= kSteps; ++step) {
        // Step 1 of 6 goes a sixth of the way and step 6 gives a factor of 1, so the release below
        // happens at `to`.
        p = WindowPoint(from + (to - from) * (static_cast<float>(step) / kSteps));
        // The held button must be in the motion's state, or the move would read as a hover.
        PushMotion(p, 0, SDL_BUTTON_LMASK);
        harness.Frames(1);
    }
    PushLeftButton(p, false);
    harness.Frames(2);
}

void SdlPointer::Touch(Vec2 screen) {
    const PixelSize d = harness.client().Window().DrawableSize();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = 11;
    // SDL gives finger positions as fractions of the window from the top left, so no window size
    // is needed: y = 180 on a 720 high drawable becomes 0.75.
    e.tfinger.x = screen.x / d.width;
    e.tfinger.y = 1.0f - screen.y / d.height;
    SDL_PushEvent(&e);
    harness.Frames(1);
    // SDL_PushEvent copies the event, so the same one can be reused; the finger-up keeps the ids
    // and position of the finger-down.
    e.type = SDL_FINGERUP;
    SDL_PushEvent(&e);
    harness.Frames(2);
}

void SdlPointer::Wheel(Vec2 screen, float notches) {
    PushMotion(WindowPoint(screen));
    harness.Frames(1);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole-number field drops the fraction: 0.5 notches gives y = 0, and only preciseY
    // carries the movement.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
    harness.Frames(2);
}

void SdlPointer::Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    // Only the keycode is filled in; the scancode stays SDL_SCANCODE_UNKNOWN and no text input
    // event follows.
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    harness.Frames(1);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    harness.Frames(1);
}

namespace {

// The centre of a rectangle the 2D overlay measured from the top left, on the engine's screen,
// which measures from the bottom left.
template <class Rect>
std::optional<Vec2> OverlayCentre(ClientHarness& harness, const std::optional<Rect>& rect) {
    if (!rect)
        return std::nullopt;
    const float height = static_cast<float>(harness.client().Window().DrawableSize().height);
    // With a height of 720, a rectangle from (100, 20) to (140, 60) gives (120, 720 - 40) = (120,
    // 680).
    return Vec2{(rect->left + rect->right) / 2, height - (rect->top + rect->bottom) / 2};
}

}  // namespace

std::optional<Vec2> DeveloperPanelButton(ClientHarness& harness, const std::string& name) {
    return OverlayCentre(harness, harness.client().DevPanel()->ButtonRect(name));
}

std::optional<Vec2> AdBreakCloseButton(ClientHarness& harness) {
    return OverlayCentre(harness, harness.client().AdBreaks()->CloseButtonRect());
}

}  // namespace orc::app::testing
