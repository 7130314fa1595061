#pragma once

#include <SDL.h>

#include <set>

#include "app/client/SdlWindow.h"

struct ImGuiContext;
struct ImVec2;

namespace orc::app {

// Hands the pointer to Dear ImGui's own windows (the developer panel) and tells which events
// they took, so a press on the panel never reaches the game behind it. The mouse goes to ImGui
// while ImGui wants it; a finger goes to ImGui when it comes down on one of ImGui's windows, and
// stays there until it lifts. The game's interface is not an ImGui window and is not affected.
class ImGuiInput {
public:
    explicit ImGuiInput(ImGuiContext* context) : context_(context) {}

    void SetSurface(PixelSize window, PixelSize drawable);
    // Off while no ImGui window is shown: then every event belongs to the game.
    void SetActive(bool active);
    // Feeds the event to ImGui; true when ImGui took it and the game must not see it.
    bool Take(const SDL_Event& event);
    // Before ImGui's frame: presses and releases that came and went between two frames still
    // count as a click.
    void BeginFrame();

private:
    static constexpr int kButtons = 3;

    ImVec2 ToImGui(float x, float y) const;
    bool OverImGuiWindow(float x, float y) const;
    void PointerAt(float x, float y);
    void Press(int button, bool down);

    ImGuiContext* context_;
    PixelSize window_{1, 1};
    PixelSize drawable_{1, 1};
    bool active_ = false;
    bool held_[kButtons] = {false, false, false};
    bool pressedSinceFrame_[kButtons] = {false, false, false};
    // Mouse buttons whose press went to the game: their releases go there too.
    bool gameOwnsButton_[kButtons] = {false, false, false};
    bool fingerOnImGui_ = false;
    SDL_FingerID imguiFinger_ = 0;
};

}  // namespace orc::app
