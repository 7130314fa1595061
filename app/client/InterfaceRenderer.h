#pragma once

#include <imgui.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/client/GlShader.h"
#include "app/client/SdlWindow.h"
#include "engine/render/RenderSnapshot.h"

namespace orc {
class SpriteRegistry;
}

namespace orc::app {

class ImGuiGl;
class SpriteAtlas;
struct ItemFrame;

// Draws the engine's interface through Dear ImGui's draw lists: the world-space canvases
// (health bars, rings, floating texts) projected through the main camera, then the screen
// canvases on top, with pictures from the sprite atlas and text in DejaVu Sans with inline
// icons. Extra ImGui drawing (developer panels) can be added as overlays.
class InterfaceRenderer {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The fonts come from `fontsFolder` when it holds both, else from the system's DejaVu package.
    static std::unique_ptr<InterfaceRenderer> Create(GlFlavor flavor, std::string& error,
                                                     const std::filesystem::path& fontsFolder = {});
    ~InterfaceRenderer();

    SpriteAtlas& Atlas() { return *atlas_; }
    // The ImGui context the interface draws with, for input to ImGui's own windows.
    ImGuiContext* Context() const { return context_; }
    // Runs between the frame's start and its drawing, after the game's interface.
    void AddOverlay(std::function<void()> draw) { overlays_.push_back(std::move(draw)); }
    // Runs between the world-space canvases and the screen's, so the screen's interface covers it.
    void SetWorldLayer(std::function<void(ImDrawList&)> draw) { worldLayer_ = std::move(draw); }
    // The loaded font nearest above `pixels` high (the largest when none is).
    ImFont* FontFor(bool bold, float pixels) const;

    void Render(const RenderSnapshot& snapshot, PixelSize drawable, SpriteRegistry& sprites);

private:
    InterfaceRenderer() = default;
    void DrawList(ImDrawList& out, const UiDrawList& list, const RenderSnapshot& snapshot, PixelSize drawable,
                  SpriteRegistry& sprites);
    void DrawImage(ImDrawList& out, const UiDrawItem& item, const ItemFrame& frame, SpriteRegistry& sprites);
    void DrawText(ImDrawList& out, const UiDrawItem& item, const ItemFrame& frame, float unitsPerCanvasUnit,
                  bool shadow);
    // A placeholder sprite whose name the painter knows is painted and registered on the spot.
    SpriteInfo Known(const SpriteInfo& sprite, SpriteRegistry& sprites);

    ImGuiContext* context_ = nullptr;
    std::unique_ptr<ImGuiGl> gl_;
    std::unique_ptr<SpriteAtlas> atlas_;
    unsigned fontTexture_ = 0;
    std::vector<ImFont*> regular_;  // by rising size
    std::vector<ImFont*> bold_;
    std::vector<ImWchar> glyphRanges_;  // pairs of first and last character, 0-terminated
    std::vector<std::function<void()>> overlays_;
    std::function<void(ImDrawList&)> worldLayer_;
    std::vector<std::string> refused_;  // names the painter does not know, tried once
};

}  // namespace orc::app
