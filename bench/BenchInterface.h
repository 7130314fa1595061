#pragma once

#if ORC_BENCH_HAS_CLIENT

#include <imgui.h>

namespace orc {

// An interface context of its own with the built-in font: draw lists are filled as in the client,
// only never sent to a driver. Current from construction.
class BenchInterface {
public:
    BenchInterface() : context_(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~BenchInterface() { ImGui::DestroyContext(context_); }
    BenchInterface(const BenchInterface&) = delete;
    BenchInterface& operator=(const BenchInterface&) = delete;

    void MakeCurrent() const { ImGui::SetCurrentContext(context_); }
    static ImFont* BuiltInFont(bool /*bold*/, float /*pixels*/) { return ImGui::GetIO().Fonts->Fonts[0]; }

private:
    ImGuiContext* context_;
};

}  // namespace orc

#endif
