/*
 * Splits SDL pointer events between Dear ImGui's windows and the game, and feeds ImGui its share.
 * Take decides ownership when a button or finger goes down, by testing the point against ImGui's
 * windows, and later events of that press follow the decision. Position and wheel go into ImGui's
 * IO at once, but buttons are first collected in held_ and pressedSinceFrame_, and BeginFrame
 * copies them over. BeginFrame therefore has to run before ImGui starts its frame, and SetSurface
 * has to be kept current for the coordinates to fit.
 */
#include "app/client/ImGuiInput.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/client/InputBridge.h"

namespace orc::app {

void ImGuiInput::SetSurface(PixelSize window, PixelSize drawable) {
    // Sizes are kept at 1 or more because ToImGui divides by the window size.
    window_ = {std::max(1, window.width), std::max(1, window.height)};
    drawable_ = {std::max(1, drawable.width), std::max(1, drawable.height)};
}

void ImGuiInput::SetActive(bool active) {
    // Repeating the current state changes nothing, so calling this per frame doesn't drop a button
    // that is being held.
    if (active == active_)
        return;
    active_ = active;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    for (int b = 0; b < kButtons; ++b) {
        held_[b] = pressedSinceFrame_[b] = false;
        // Cleared here directly, since BeginFrame returns early while inactive and would leave the
        // button down in ImGui.
        io.MouseDown[b] = false;
    }
    fingerOnImGui_ = false;
    // ImGui reads -FLT_MAX as "no mouse", so nothing stays hovered.
    if (!active)
        io.MousePos = {-FLT_MAX, -FLT_MAX};
}

// ImGui works in drawable pixels, y down: SDL's window coordinates scaled.
ImVec2 ImGuiInput::ToImGui(float x, float y) const {
    // With a window 800 wide and a drawable 1600 wide, x 100 becomes 200.
    return {x * static_cast<float>(drawable_.width) / static_cast<float>(window_.width),
            y * static_cast<float>(drawable_.height) / static_cast<float>(window_.height)};
}

void ImGuiInput::PointerAt(float x, float y) {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().MousePos = ToImGui(x, y);
}

// A release clears held_ but leaves pressedSinceFrame_ set, so BeginFrame still learns of a short
// press.
void ImGuiInput::Press(int button, bool down) {
    held_[button] = down;
    if (down)
        pressedSinceFrame_[button] = true;
}

bool ImGuiInput::OverImGuiWindow(float x, float y) const {
    ImGui::SetCurrentContext(context_);
    const ImGuiContext& g = *context_;
    const ImVec2 p = ToImGui(x, y);
    for (int i = 0; i < g.Windows.Size; ++i) {
        const ImGuiWindow* w = g.Windows[i];
        // The window list is ImGui's internal one and reflects frames already built. NoInputs
        // combines several flags, and a window carrying just one of them is passed over too.
        if (w->WasActive && !w->Hidden && (w->Flags & ImGuiWindowFlags_NoInputs) == 0 &&
            w->Rect().Contains(p))
            return true;
    }
    return false;
}

bool ImGuiInput::Take(const SDL_Event& event) {
    if (!active_)
        return false;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL can repeat a touch as mouse events; the finger cases below handle the touch
            // itself.
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return false;
            // ImGui gets the position even when the game gets the event too. The event is withheld
            // during a drag that began on the panel, because held_ is set by such presses.
            PointerAt(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // Hovering the panel is no reason to hide the pointer from the game's own hover.
            return io.WantCaptureMouse && (held_[0] || held_[1] || held_[2]);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID)
                return false;
            // The panel needs the left, right and middle buttons only.
            const int button = InputBridge::ButtonFor(event.button.button);
            // ButtonFor also yields 3 and 4 for side buttons and -1 for unknown ones, which would
            // index past the three-element arrays.
            if (button < 0 || button >= kButtons)
                return false;
            PointerAt(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down) {
                // The panel's own flag lags a frame behind a pointer that jumped, so look where it is now.
                const bool onPanel =
                    OverImGuiWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                gameOwnsButton_[button] = !onPanel;
                if (!onPanel)
                    return false;
                Press(button, true);
                return true;
            }
            // A press that began in the game and is released over the panel still ends in the
            // game, which would otherwise see the button stuck down.
            if (gameOwnsButton_[button]) {
                gameOwnsButton_[button] = false;
                return false;
            }
            Press(button, false);
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID || !io.WantCaptureMouse)
                return false;
            // Added up rather than assigned, as several wheel events may arrive before one frame.
            io.MouseWheel += event.wheel.preciseY;
            io.MouseWheelH += event.wheel.preciseX;
            return true;
        case SDL_FINGERDOWN: {
            // Finger positions are fractions of the window: 0.25 of a width of 800 is 200, the
            // unit ToImGui expects.
            const float x = event.tfinger.x * static_cast<float>(window_.width);
            const float y = event.tfinger.y * static_cast<float>(window_.height);
            // ImGui has a single pointer, so while one finger drives it a second one goes to the
            // game, even over the panel.
            if (fingerOnImGui_ || !OverImGuiWindow(x, y))
                return false;
            fingerOnImGui_ = true;
            imguiFinger_ = event.tfinger.fingerId;
            PointerAt(x, y);
            Press(0, true);
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!fingerOnImGui_ || event.tfinger.fingerId != imguiFinger_)
                return false;
            PointerAt(event.tfinger.x * static_cast<float>(window_.width),
                      event.tfinger.y * static_cast<float>(window_.height));
            if (event.type == SDL_FINGERUP) {
                Press(0, false);
                fingerOnImGui_ = false;
            }
            return true;
        }
        default:
            return false;
    }
}

void ImGuiInput::BeginFrame() {
    if (!active_)
        return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    for (int b = 0; b < kButtons; ++b) {
        // A button pressed and released between two frames has held_ false but pressedSinceFrame_
        // true: ImGui sees it down for this frame and up in the next, which makes a click.
        io.MouseDown[b] = held_[b] || pressedSinceFrame_[b];
        pressedSinceFrame_[b] = false;
    }
}

}  // namespace orc::app
