#include "app/client/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"

namespace orc::app {
namespace {

struct ContextKind {
    GlFlavor flavor;
    int profile;
    int major;
    int minor;
    const char* name;
};

constexpr ContextKind kContextKinds[] = {
    {GlFlavor::Es3, SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
    {GlFlavor::DesktopCore33, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
};

void RequestContext(const ContextKind& kind) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    if (kind.flavor == GlFlavor::DesktopCore33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// A window taller or wider than the screen is shrunk, keeping its shape, so the whole portrait
// layout stays visible on a landscape monitor.
PixelSize FitToDisplay(PixelSize wanted) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return wanted;
    const double scale = std::min(
        {1.0, usable.w / static_cast<double>(wanted.width), usable.h / static_cast<double>(wanted.height)});
    if (scale >= 1.0)
        return wanted;
    const PixelSize fitted{std::max(1, static_cast<int>(wanted.width * scale)),
                           std::max(1, static_cast<int>(wanted.height * scale))};
    Log::Info("The window is reduced to " + std::to_string(fitted.width) + "x" +
              std::to_string(fitted.height) + " to fit the screen");
    return fitted;
}

const char* GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "?";
}

}  // namespace

std::string NoDisplayReason() {
    // An explicit driver (offscreen, kmsdrm, ...) needs no display variable; let SDL decide.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && *driver != '\0')
        return {};
#if defined(__linux__) || defined(__FreeBSD__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
        return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    }
#endif
    return {};
}

std::unique_ptr<SdlVideo> SdlVideo::Start(std::string& whyNot) {
    whyNot = NoDisplayReason();
    if (!whyNot.empty())
        return nullptr;
    // Touches become engine touches and nothing else: without this SDL would also send each
    // finger as a synthesised mouse press, and one tap would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The program's own SIGINT/SIGTERM handling ends the run and keeps the save.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Loaded once for the whole run, so closing a window never unloads the driver while it
    // still holds memory (and a test that opens several windows loads it once).
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        whyNot = std::string("no OpenGL (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlVideo> video(new SdlVideo());
    video->driver_ = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "?";
    return video;
}

SdlVideo::~SdlVideo() {
    // The video subsystem (the display connection and the GL driver) stays until the process
    // ends: shutting it down unloads the driver, which keeps caches of its own to the end, and
    // the next client of a test run would load it again. The window and context are gone already.
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowRequest& request, std::string& error) {
    const PixelSize size = request.fullscreen ? request.size : FitToDisplay(request.size);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (request.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // ORCWATCH_GL=desktop (or es) tries only that kind, to check the other path on a machine that
    // offers both.
    const char* only = std::getenv("ORCWATCH_GL");
    const std::string_view wanted = only != nullptr ? only : "";
    std::string tried;
    for (const ContextKind& kind : kContextKinds) {
        if ((wanted == "desktop" && kind.flavor != GlFlavor::DesktopCore33) ||
            (wanted == "es" && kind.flavor != GlFlavor::Es3)) {
            continue;
        }
        RequestContext(kind);
        SDL_Window* window = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
        if (window == nullptr) {
            tried += std::string(tried.empty() ? "" : "; ") + kind.name + ": " + SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            tried += std::string(tried.empty() ? "" : "; ") + kind.name + ": " + SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        std::unique_ptr<SdlWindow> out(new SdlWindow());
        out->window_ = window;
        out->context_ = context;
        out->flavor_ = kind.flavor;
        out->description_ = std::string(GlText(GL_VERSION)) + " (" + GlText(GL_RENDERER) + ")";
        if (request.vsync && SDL_GL_SetSwapInterval(-1) == 0) {
            out->vsync_ = "adaptive";
        } else if (request.vsync && SDL_GL_SetSwapInterval(1) == 0) {
            out->vsync_ = "on";
        } else {
            SDL_GL_SetSwapInterval(0);
            out->vsync_ = "off";
        }
        SDL_SetWindowMinimumSize(window, 180, 320);
        return out;
    }
    error = "no OpenGL ES 3.0 or OpenGL 3.3 context (" + tried + ")";
    return nullptr;
}

SdlWindow::~SdlWindow() {
    if (context_ != nullptr)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
}

PixelSize SdlWindow::WindowSize() const {
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

PixelSize SdlWindow::DrawableSize() const {
    PixelSize s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("The window cannot switch to ") + (fullscreen ? "fullscreen" : "a window") +
                     ": " + SDL_GetError());
    }
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace orc::app
