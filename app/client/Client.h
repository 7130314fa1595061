#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/client/AutoplayViewer.h"
#include "app/client/FramePacer.h"
#include "app/client/InputBridge.h"
#include "app/client/SdlWindow.h"
#include "app/headless/Autoplay.h"
#include "app/headless/CommandLine.h"
#include "engine/base/Signal.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderSnapshotBuilder.h"

namespace orc {
class World;
class AdBreakSdk;
}  // namespace orc

namespace orc::app {

class Session;
class SceneRenderer;
class InterfaceRenderer;
class SpriteAtlas;
class SdlAudioDevice;
class DeveloperPanel;
class ImGuiInput;
class AdBreakOverlay;
class WorldBarsDrawer;

// The desktop program around a Session: the window, the renderer, the player's input and the
// sound. Opened before the session starts (so a machine without a display can fall back to the
// headless runner before anything else happens), attached to it, then run.
//
// One frame: the input frame begins, SDL's events are fed into it (those the developer panel
// takes never reach the game), the world steps, a snapshot of the world is drawn (3D scene, then
// world-space and screen interface, then the panel), then the buffers swap and the pacer holds
// the frame rate.
class Client {
public:
    // Null with `error` when no window with an OpenGL ES 3.0 or OpenGL 3.3 context can be opened.
    static std::unique_ptr<Client> Open(const Options& options, std::string& error);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Input, sound, pictures and the event system for the session's world.
    void Attach(Session& session);
    // Frames until the window closes, the game quits or --frames are done; the exit code.
    int Run();
    // One frame; false once the run should end.
    bool Frame();

    // The developer panel (F1 or --dev); present once attached.
    DeveloperPanel* DevPanel() { return devPanel_.get(); }
    // The advertisement breaks this window shows; present once attached.
    AdBreakOverlay* AdBreaks() { return adBreakOverlay_.get(); }
    // The health bars over the fighters, as last drawn.
    const WorldBarsDrawer& WorldBars() const { return *worldBars_; }
    // Extra Dear ImGui drawing over the game's interface (developer panels), every frame.
    void AddOverlay(std::function<void()> draw);
    // Saves the next frame drawn as a PNG (before it is shown).
    void RequestScreenshot(std::filesystem::path path);
    // The last screenshot's outcome: empty while none failed.
    const std::string& ScreenshotError() const { return screenshotError_; }
    bool ScreenshotSaved() const { return screenshotSaved_; }

    SdlWindow& Window() { return *window_; }
    InputState& Input() { return input_; }
    World& GameWorld();
    const FrameTimer& Times() const { return timer_; }
    const FramePacer& Pacer() const { return pacer_; }
    int FramesRun() const { return framesRun_; }
    // The frame rate the pacer holds now: --fps-cap, else the player's setting; 0 runs unpaced.
    // A --frames run is never paced unless capped on the command line.
    int FrameRateTarget() const;
    static int FrameRateTargetFor(const Options& options, int playerCap);
    // The player's window, sound and interface settings, as the store holds them now.
    void ApplyPlayerSettings();

    // Game time per frame is fixed in a --frames run, so what a run shows does not depend on how
    // fast this machine draws.
    bool FixedStep() const { return options_.frames.has_value(); }

private:
    Client() = default;
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SetAppPaused(bool paused);
    void UpdateSurface();
    void Draw();

    Options options_;
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<InterfaceRenderer> interface_;
    std::unique_ptr<WorldBarsDrawer> worldBars_;
    std::unique_ptr<ImGuiInput> imguiInput_;
    std::unique_ptr<DeveloperPanel> devPanel_;
    // The desktop's advertisement network, installed with the platform services by Attach (owned
    // there); absent before.
    AdBreakSdk* adBreaks_ = nullptr;
    std::unique_ptr<AdBreakOverlay> adBreakOverlay_;
    Session* session_ = nullptr;
    InputState input_;
    InputBridge bridge_{input_};
    RenderSnapshotBuilder builder_;
    RenderSnapshot snapshot_;  // kept between frames so that its storage is reused
    std::optional<Autoplay> autoplay_;
    AutoplayViewer autoplayViewer_;  // with the bot: the window shows the front or the town  // --autoplay:
                                     // the bot plays through the same taps
    FramePacer pacer_;
    FrameTimer timer_;
    PixelSize drawable_{};
    double startSeconds_ = 0;
    double lastFrameSeconds_ = 0;
    double previousFrameStart_ = 0;
    int framesRun_ = 0;
    bool quit_ = false;
    bool appPaused_ = false;
    bool minimised_ = false;
    std::optional<std::filesystem::path> pendingScreenshot_;
    std::string screenshotError_;
    bool screenshotSaved_ = false;
    ScopedConnection settingsChanged_;
};

}  // namespace orc::app
