#pragma once

#include <imgui.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/client/GlHandles.h"
#include "app/client/GlShader.h"
#include "app/client/SdlWindow.h"

namespace orc::app {

// The ImGui texture id of an OpenGL texture name.
inline ImTextureID TextureId(unsigned name) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(name));
}

// Draws Dear ImGui's draw lists with OpenGL ES 3.0 calls only, on whichever context the window
// has. Texture ids are OpenGL texture names.
class ImGuiGl {
public:
    static std::unique_ptr<ImGuiGl> Create(GlFlavor flavor, std::string& error);
    void Render(const ImDrawData& data, PixelSize drawable);

private:
    ImGuiGl() = default;
    GlProgram program_;
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLint projection_ = -1;
    GLint texture_ = -1;
};

}  // namespace orc::app
