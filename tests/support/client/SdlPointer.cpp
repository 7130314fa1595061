#include "tests/support/client/SdlPointer.h"

#include "app/client/AdBreakOverlay.h"
#include "app/client/DeveloperPanel.h"

namespace orc::app::testing {

SDL_Point SdlPointer::WindowPoint(Vec2 screen) const {
    const PixelSize w = harness.client().Window().WindowSize();
    const PixelSize d = harness.client().Window().DrawableSize();
    return {static_cast<int>(screen.x * w.width / d.width),
            static_cast<int>((d.height - screen.y) * w.height / d.height)};
}

void SdlPointer::Click(Vec2 screen, Uint32 which) {
    const SDL_Point p = WindowPoint(screen);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = p.x;
    e.motion.y = p.y;
    e.motion.which = which;
    SDL_PushEvent(&e);
    harness.Frames(1);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = p.x;
    e.button.y = p.y;
    e.button.which = which;
    SDL_PushEvent(&e);
    harness.Frames(1);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    harness.Frames(2);
}

void SdlPointer::Drag(Vec2 from, Vec2 to) {
    constexpr int kSteps = 6;
    SDL_Point p = WindowPoint(from);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = p.x;
    e.motion.y = p.y;
    SDL_PushEvent(&e);
    harness.Frames(1);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = p.x;
    e.button.y = p.y;
    SDL_PushEvent(&e);
    harness.Frames(1);
    for (int step = 1; step <= kSteps; ++step) {
        p = WindowPoint(from + (to - from) * (static_cast<float>(step) / kSteps));
        e = {};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = p.x;
        e.motion.y = p.y;
        e.motion.state = SDL_BUTTON_LMASK;
        SDL_PushEvent(&e);
        harness.Frames(1);
    }
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_RELEASED;
    e.button.x = p.x;
    e.button.y = p.y;
    SDL_PushEvent(&e);
    harness.Frames(2);
}

void SdlPointer::Touch(Vec2 screen) {
    const PixelSize d = harness.client().Window().DrawableSize();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = 11;
    e.tfinger.x = screen.x / d.width;
    e.tfinger.y = 1.0f - screen.y / d.height;
    SDL_PushEvent(&e);
    harness.Frames(1);
    e.type = SDL_FINGERUP;
    SDL_PushEvent(&e);
    harness.Frames(2);
}

void SdlPointer::Wheel(Vec2 screen, float notches) {
    const SDL_Point p = WindowPoint(screen);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = p.x;
    e.motion.y = p.y;
    SDL_PushEvent(&e);
    harness.Frames(1);
    e = {};
    e.type = SDL_MOUSEWHEEL;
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
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    harness.Frames(1);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    harness.Frames(1);
}

std::optional<Vec2> DeveloperPanelButton(ClientHarness& harness, const std::string& name) {
    const auto rect = harness.client().DevPanel()->ButtonRect(name);
    if (!rect)
        return std::nullopt;
    // The panel measures from the top left, the engine's screen from the bottom left.
    const float height = static_cast<float>(harness.client().Window().DrawableSize().height);
    return Vec2{(rect->left + rect->right) / 2, height - (rect->top + rect->bottom) / 2};
}

std::optional<Vec2> AdBreakCloseButton(ClientHarness& harness) {
    const auto rect = harness.client().AdBreaks()->CloseButtonRect();
    if (!rect)
        return std::nullopt;
    const float height = static_cast<float>(harness.client().Window().DrawableSize().height);
    return Vec2{(rect->left + rect->right) / 2, height - (rect->top + rect->bottom) / 2};
}

}  // namespace orc::app::testing
