/*
 * Translates SDL events into calls on the shared InputState. Feed is the entry point: it converts
 * positions through ToScreen or TouchToScreen, buttons and keys through the static lookups, and
 * fingers through a map that gives them small ids for as long as they are down. SetSurface must be
 * given the present sizes before events are fed, or positions are scaled wrongly. Losing window
 * focus releases all input and forgets the fingers.
 */
#include "app/client/InputBridge.h"

#include <algorithm>

namespace orc::app {

void InputBridge::SetSurface(PixelSize window, PixelSize drawable) {
    // A size of 0 is raised to 1 because ToScreen divides by the window size.
    window_ = {std::max(1, window.width), std::max(1, window.height)};
    drawable_ = {std::max(1, drawable.width), std::max(1, drawable.height)};
}

Vec2 InputBridge::ToScreen(float windowX, float windowY) const {
    const float sx = static_cast<float>(drawable_.width) / static_cast<float>(window_.width);
    const float sy = static_cast<float>(drawable_.height) / static_cast<float>(window_.height);
    // Scaling comes first, then the flip, so the subtraction is done in drawable pixels. With an
    // 800x600 window on a 1600x1200 drawable, the point 100,50 becomes 200 and 1200 - 100 = 1100.
    return {windowX * sx, static_cast<float>(drawable_.height) - windowY * sy};
}

Vec2 InputBridge::TouchToScreen(float normalizedX, float normalizedY) const {
    // Fractions need no window size: 0.25,0.25 on a 1600x1200 drawable gives 400 and 0.75 * 1200 =
    // 900.
    return {normalizedX * static_cast<float>(drawable_.width),
            (1.0f - normalizedY) * static_cast<float>(drawable_.height)};
}

int InputBridge::FingerIdFor(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    // The touch device is part of the key, so equal finger ids from two devices stay apart.
    const auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end())
        return it->second;
    // Moves and lifts pass create as false: a finger that isn't in the map yields -1 and is
    // ignored instead of starting a touch.
    if (!create)
        return -1;
    // Small ids, reused once free, so a game that indexes by finger id stays in range.
    int id = 0;
    // Finds the lowest id not in use: with 0 and 2 taken, the new finger gets 1. The search ends
    // because n stored fingers can't occupy all of the ids 0 to n.
    for (;; ++id) {
        bool used = false;
        for (const auto& [k, v] : fingers_)
            used = used || v == id;
        if (!used)
            break;
    }
    fingers_.emplace(key, id);
    return id;
}

void InputBridge::Feed(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Touches synthesised as mouse events (should the hint be ignored) arrive as touches already.
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return;
            state_.MoveMouse(
                ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID)
                return;
            // Buttons without a number come back as -1 and must not reach the state as an index.
            const int button = ButtonFor(event.button.button);
            if (button < 0)
                return;
            // The event's own position is sent with the button, so a click doesn't depend on an
            // earlier motion event.
            const Vec2 at = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                state_.PressMouse(button, at);
            } else {
                state_.ReleaseMouse(button, at);
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                return;
            float dy = event.wheel.preciseY;
            float dx = event.wheel.preciseX;
            // SDL marks the values as reversed when the system uses flipped scrolling. Negating
            // them restores the common sense, so a preciseY of -1 is passed on as 1.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dy = -dy;
                dx = -dx;
            }
            // The vertical amount goes first, then the horizontal one.
            state_.Wheel(dy, dx);
            return;
        }
        case SDL_FINGERDOWN: {
            // The one place that adds a finger to the map; a repeated down for the same finger
            // finds its existing id.
            const int id = FingerIdFor(event.tfinger.touchId, event.tfinger.fingerId, true);
            state_.TouchDown(id, TouchToScreen(event.tfinger.x, event.tfinger.y));
            return;
        }
        case SDL_FINGERMOTION: {
            const int id = FingerIdFor(event.tfinger.touchId, event.tfinger.fingerId, false);
            if (id >= 0)
                state_.TouchMove(id, TouchToScreen(event.tfinger.x, event.tfinger.y));
            return;
        }
        case SDL_FINGERUP: {
            const int id = FingerIdFor(event.tfinger.touchId, event.tfinger.fingerId, false);
            // A finger forgotten on focus loss ends up here when it lifts later, and its release
            // has already been sent by ReleaseAll.
            if (id < 0)
                return;
            state_.TouchUp(id, TouchToScreen(event.tfinger.x, event.tfinger.y));
            // Erasing the entry frees its id for the next finger and lowers the FingersDown count.
            fingers_.erase({event.tfinger.touchId, event.tfinger.fingerId});
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The key is taken by its symbol in the current keyboard layout, not by its physical
            // place on the keyboard.
            const KeyCode key = KeyFor(event.key.keysym.sym);
            if (key == KeyCode::None)
                return;
            if (event.type == SDL_KEYDOWN) {
                state_.KeyDown(key);
            } else {
                state_.KeyUp(key);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window has the focus would never arrive.
                state_.ReleaseAll();
                // Without this the old entries would keep their ids taken if the lift events never
                // came.
                fingers_.clear();
            }
            return;
        default:
            return;
    }
}

// SDL numbers the middle button before the right one, so its values can't simply be shifted down
// by one. The order returned here is also ImGui's, which lets ImGuiInput use it as an index into
// MouseDown.
int InputBridge::ButtonFor(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

KeyCode InputBridge::KeyFor(SDL_Keycode key) {
    // SDL's letter and digit symbols follow ASCII, so the distance from the first one gives the
    // character: SDLK_c is 2 past SDLK_a and becomes 'c'.
    if (key >= SDLK_a && key <= SDLK_z)
        return KeyCodeForCharacter(static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9)
        return KeyCodeForCharacter(static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        // Relies on KeyCode listing F1 to F12 in unbroken order: SDLK_F5 is 4 past SDLK_F1 and
        // lands on F1 + 4.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        // Both Enter keys give the same code, so the game can't tell them apart.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            // Feed drops None, so unmapped keys don't change the state.
            return KeyCode::None;
    }
}

}  // namespace orc::app
