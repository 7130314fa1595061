#pragma once

#include <memory>
#include <string>

#include "app/client/GlShader.h"

struct SDL_Window;

namespace orc::app {

// SDL's video subsystem for the life of the client. Start() fails with a one-line reason when
// there is no display to open windows on.
class SdlVideo {
public:
    static std::unique_ptr<SdlVideo> Start(std::string& whyNot);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    const std::string& DriverName() const { return driver_; }

private:
    SdlVideo() = default;
    std::string driver_;
};

// Why no window can be opened here without asking SDL (no display named in the environment);
// empty when it is worth trying.
std::string NoDisplayReason();

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

struct WindowRequest {
    std::string title = "Orcwatch";
    PixelSize size{540, 960};
    bool fullscreen = false;
    bool vsync = true;
};

// The game's window with its OpenGL context: an OpenGL ES 3.0 context where the system offers
// one, else a desktop 3.3 core context (ORCWATCH_GL=desktop or =es in the environment tries only
// that kind). Sizes: the window's in screen coordinates, the drawable's
// in pixels (larger on HiDPI screens); the renderer works in drawable pixels.
class SdlWindow {
public:
    static std::unique_ptr<SdlWindow> Open(const WindowRequest& request, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    GlFlavor Flavor() const { return flavor_; }
    // "OpenGL ES 3.2 Mesa 22.3.6 (llvmpipe ...)", for the log.
    const std::string& ContextDescription() const { return description_; }
    // "adaptive", "on" or "off".
    const std::string& VsyncMode() const { return vsync_; }

    PixelSize WindowSize() const;
    PixelSize DrawableSize() const;

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

    void Swap();

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlFlavor flavor_ = GlFlavor::Es3;
    std::string description_;
    std::string vsync_ = "off";
};

}  // namespace orc::app
