/*
 * Ties the window, the renderers, sound, input and the optional bot to one session and runs the
 * frame loop. Open builds what needs no session, Attach connects the session's world, and Run
 * repeats Frame until something ends it. Within a frame, events go to the interface first and then
 * to the game, the world steps, and Draw renders from a snapshot and not from the live world. The
 * session is borrowed, so it must outlive the client's use of it, including the frames that Run
 * draws.
 */
#include "app/client/Client.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/client/AdBreakOverlay.h"
#include "app/client/DeveloperPanel.h"
#include "app/client/GameSprites.h"
#include "app/client/ImGuiInput.h"
#include "app/client/InterfaceRenderer.h"
#include "app/client/SceneRenderer.h"
#include "app/client/Screenshot.h"
#include "app/client/SdlAudioDevice.h"
#include "app/client/SpriteAtlas.h"
#include "app/client/StderrCapture.h"
#include "app/client/WorldBarsDrawer.h"
#include "app/headless/Session.h"
#include "engine/base/Log.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/AdBreaks.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/core/Constants.h"
#include "game/core/PlayerSettings.h"

namespace orc::app {
namespace {

double NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Each stage needs the one before it: video, then the window with its GL context, then the
// renderers made for that context's flavor. A failing stage returns null, and the destructor then
// cleans up a partly built client, so it has to cope with empty members and no session.
std::unique_ptr<Client> Client::Open(const Options& options, std::string& error) {
    std::unique_ptr<Client> c(new Client());
    c->options_ = options;
    c->video_ = SdlVideo::Start(error);
    if (!c->video_)
        return nullptr;

    WindowRequest request;
    request.size = {options.window.width, options.window.height};
    request.fullscreen = options.fullscreen;
    // A --frames run measures and tests the renderer; waiting for the screen would only slow it.
    request.vsync = !options.frames.has_value();
    c->window_ = SdlWindow::Open(request, error);
    if (!c->window_)
        return nullptr;

    c->scene_ = SceneRenderer::Create(c->window_->Flavor(), error);
    if (!c->scene_) {
        error = "the renderer cannot start: " + error;
        return nullptr;
    }
    std::string noGameFiles;  // the session reports it; the fonts then come from the system
    const GameFiles files = GameFiles::ForThisProgram(noGameFiles);
    c->interface_ = InterfaceRenderer::Create(c->window_->Flavor(), error,
                                              files.Found() ? files.Fonts() : std::filesystem::path());
    if (!c->interface_) {
        error = "the interface renderer cannot start: " + error;
        return nullptr;
    }
    c->imguiInput_ = std::make_unique<ImGuiInput>(c->interface_->Context());
    InterfaceRenderer* interface = c->interface_.get();
    c->worldBars_ = std::make_unique<WorldBarsDrawer>(
        [interface](bool bold, float pixels) { return interface->FontFor(bold, pixels); });
    // Registered before there is a session, hence the null test inside. The callback reads the
    // snapshot that Draw has just built.
    c->interface_->SetWorldLayer([client = c.get()](ImDrawList& out) {
        if (client->session_ != nullptr)
            client->worldBars_->Draw(out, client->GameWorld(), client->snapshot_,
                                     static_cast<float>(client->drawable_.height));
    });
    c->builder_.SetOptions({.hideWorldUiAboveCameraHeight = game::Constants::HIDE_VISUALS_AT_CAMERA_HEIGHT});
    // Runs after imguiInput_ exists so that it too learns the surface size; it also fills
    // drawable_ for the log line below.
    c->UpdateSurface();
    Log::Info("Window " + std::to_string(c->drawable_.width) + "x" + std::to_string(c->drawable_.height) +
              " on " + c->video_->DriverName() + ", " + c->window_->ContextDescription() + ", vsync " +
              c->window_->VsyncMode());
    return c;
}

Client::~Client() {
    // The installed input state is a member of this object, so the global pointer to it must go
    // first. It is set only by Attach, so a client without a session has nothing to remove.
    if (session_ != nullptr)
        orc::Input::Install(nullptr);
    // Disconnected before the window goes, since ApplyPlayerSettings uses window_. The interface
    // scale is global and would otherwise outlast this client.
    settingsChanged_.Disconnect();
    CanvasScaler::SetUserScale(1.0f);
    // GL objects go before the context they belong to.
    devPanel_.reset();
    imguiInput_.reset();
    interface_.reset();
    worldBars_.reset();
    scene_.reset();
    window_.reset();
}

World& Client::GameWorld() {
    return session_->world();
}

// Connects the world to this client in a fixed order: input and pictures, then sound, then the
// player's settings, then the overlays. A missing sound device or an unpainted picture is only
// logged, and the run goes on.
void Client::Attach(Session& session) {
    session_ = &session;
    World& world = session.world();
    orc::Input::Install(&input_);
    world.System<EventSystem>();

    SpriteRegistry& sprites = world.System<SpriteRegistry>();
    const int unpainted = interface_->Atlas().AddAll(GameSpriteNames(), sprites);
    if (unpainted > 0)
        Log::Warning(std::to_string(unpainted) + " of the game's pictures could not be painted");

    if (options_.mute) {
        Log::Info("Sound is off (--mute)");
    } else {
        std::string error;
        auto bank = SoundBank::Load(session.gameFiles().Sounds());
        std::unique_ptr<SdlAudioDevice> device;
        if (options_.verbose) {
            device = SdlAudioDevice::Open(std::move(bank), error);
        } else {
            // The back-end's own lines go to the log file; the one warning below says what matters.
            StderrCapture backEnd;
            device = SdlAudioDevice::Open(std::move(bank), error);
            for (const std::string& line : backEnd.Finish())
                Log::WriteToSinks(LogLevel::Info, "Audio back-end: " + line);
        }
        if (device) {
            Log::Info("Sound through " + device->Description());
            world.System<AudioSystem>().SetDevice(std::move(device));
        } else {
            Log::Warning("Sound is off: no audio output (" + error + ")");
        }
    }
    // Called once by hand, because the signal connected below reports only later changes.
    ApplyPlayerSettings();
    settingsChanged_ = game::PlayerSettings::Changed().Connect([this] { ApplyPlayerSettings(); });
    if (options_.autoplay)
        autoplay_.emplace();
    devPanel_ = std::make_unique<DeveloperPanel>(interface_->Atlas());
    devPanel_->SetVisible(options_.dev);
    interface_->AddOverlay([panel = devPanel_.get()] { panel->Draw(); });
    // Advertisements show in the window as a short break; the headless run's network is replaced.
    auto adBreaks = std::make_unique<AdBreakSdk>();
    // The plain pointer is taken before ownership moves to Platform below; after the move the
    // unique_ptr is empty.
    adBreaks_ = adBreaks.get();
    adBreakOverlay_ = std::make_unique<AdBreakOverlay>(*adBreaks_);
    Platform::Install(std::move(adBreaks));
    interface_->AddOverlay([overlay = adBreakOverlay_.get()] { overlay->Draw(); });
    // The clock starts at the end of Attach, so the time spent loading sounds and pictures does
    // not enter the first frame's elapsed time.
    startSeconds_ = NowSeconds();
    lastFrameSeconds_ = startSeconds_;
}

void Client::ApplyPlayerSettings() {
    // The sound settings are applied to the world, so nothing can be done before Attach.
    if (session_ == nullptr)
        return;
    game::PlayerSettings::ApplySound(GameWorld());
    // --fullscreen asks for this run only; the setting is what the player chose in the game.
    if (!options_.fullscreen && window_->IsFullscreen() != game::PlayerSettings::Fullscreen())
        window_->SetFullscreen(game::PlayerSettings::Fullscreen());
    CanvasScaler::SetUserScale(game::PlayerSettings::InterfaceScale());
}

int Client::FrameRateTarget() const {
    return FrameRateTargetFor(options_, game::PlayerSettings::FrameRateCap());
}

int Client::FrameRateTargetFor(const Options& options, int playerCap) {
    // A cap of 30 on the command line wins even in a --frames run. Without it, a --frames run
    // gives 0 although the player chose 60, and an ordinary run gives 60.
    if (options.fpsCap)
        return *options.fpsCap;
    return options.frames ? 0 : playerCap;
}

void Client::AddOverlay(std::function<void()> draw) {
    interface_->AddOverlay(std::move(draw));
}

void Client::RequestScreenshot(std::filesystem::path path) {
    pendingScreenshot_ = std::move(path);
    // The earlier outcome is wiped so that the flags speak of this request. A second request
    // before the next Draw replaces the path of the first.
    screenshotSaved_ = false;
    screenshotError_.clear();
}

void Client::UpdateSurface() {
    const PixelSize drawable = window_->DrawableSize();
    // Passed on at each call, even when the drawable is unchanged, because the window size can
    // change without it and pointer positions depend on both.
    bridge_.SetSurface(window_->WindowSize(), drawable);
    if (imguiInput_)
        imguiInput_->SetSurface(window_->WindowSize(), drawable);
    // An empty drawable is ignored, so drawable_ keeps the last usable size while there is nothing
    // to draw into.
    if (drawable == drawable_ || drawable.width <= 0 || drawable.height <= 0)
        return;
    drawable_ = drawable;
    Screen::SetResolution(drawable.width, drawable.height);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_->Handle()), &ddpi, nullptr, nullptr) == 0 &&
        ddpi > 0) {
        const PixelSize window = window_->WindowSize();
        // Scales the display's figure to drawable pixels: 96 dpi with a window 540 wide and a
        // drawable 1080 wide gives 192. If SDL cannot tell the density, the earlier value stays.
        Screen::SetDpi(ddpi * static_cast<float>(drawable.width) /
                       static_cast<float>(std::max(1, window.width)));
    }
}

void Client::SetAppPaused(bool paused) {
    // Losing focus and then being minimised both ask for a pause; the comparison lets only the
    // first reach the session.
    if (paused == appPaused_ || session_ == nullptr)
        return;
    appPaused_ = paused;
    session_->SetPaused(paused);
}

void Client::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateSurface();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetAppPaused(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            SetAppPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetAppPaused(false);
            break;
        // These only allow drawing again. The session stays paused until the focus event arrives,
        // since a window can be visible without being the one in use.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
    }
}

void Client::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped here and below, or holding the key would flip the state
            // again and again.
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
                // Remembered like the settings' own button.
                game::PlayerSettings::SetFullscreen(!window_->IsFullscreen());
                // With --fullscreen, ApplyPlayerSettings leaves the window mode alone, so the
                // window is toggled directly; otherwise that method brings the window in line with
                // the setting.
                if (options_.fullscreen)
                    window_->ToggleFullscreen();
            }
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F12 && session_ != nullptr) {
                RequestScreenshot(NextScreenshotPath(session_->paths().dataDir));
            }
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F1 && devPanel_)
                devPanel_->Toggle();
            break;
        default:
            break;
    }
    const bool adBreak = adBreakOverlay_ && adBreakOverlay_->Showing();
    // Set after the key handling above, so the very F1 press that opens or closes the panel
    // already counts. Take still runs during a break, as the overlay's close button needs the
    // pointer.
    imguiInput_->SetActive(adBreak || (devPanel_ && devPanel_->Visible()));
    if (imguiInput_->Take(event) || adBreak)
        return;  // a break covers the whole game: nothing behind it is touched
    bridge_.Feed(event);
}

void Client::Draw() {
    // The viewer's camera lasts only while the snapshot is built. Restoring it right after keeps
    // the bot's next taps tied to the camera position it chose.
    if (autoplay_)
        autoplayViewer_.Apply(GameWorld());
    builder_.Build(GameWorld(), snapshot_);
    if (autoplay_)
        autoplayViewer_.Restore(GameWorld());
    scene_->Render(snapshot_, drawable_);
    imguiInput_->BeginFrame();
    interface_->Render(snapshot_, drawable_, GameWorld().System<SpriteRegistry>());
    // Both layers are drawn by now and the buffers have not been swapped. After a swap the back
    // buffer's content is undefined, so reading there could give another picture.
    if (pendingScreenshot_) {
        const FramePixels pixels = ReadFrame(drawable_);
        std::string error;
        if (SavePng(pixels, *pendingScreenshot_, error)) {
            screenshotSaved_ = true;
            Log::Info("Screenshot saved to " + pendingScreenshot_->string());
        } else {
            screenshotError_ = error;
            Log::Error("The screenshot could not be saved: " + error);
        }
        // Cleared on failure too, so a path that cannot be written is tried once and not on each
        // following frame.
        pendingScreenshot_.reset();
    }
}

bool Client::Frame() {
    World& world = GameWorld();
    const double frameStart = NowSeconds();
    // Must come before the events are polled, so that presses and releases fed below belong to
    // this frame.
    input_.BeginFrame(frameStart - startSeconds_);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        HandleEvent(event);
    // Checked before the world steps, so a closed window costs no further game time.
    if (quit_ || TerminationRequested())
        return false;

    UpdateSurface();
    // In a --frames run 60 frames are one second of game time, however long they take. Otherwise
    // the time since the previous frame's start is used, which includes the pacer's wait.
    const double elapsed = FixedStep() ? 1.0 / 60.0 : frameStart - lastFrameSeconds_;
    lastFrameSeconds_ = frameStart;
    // Breaks follow the real clock and not the world's time, so they count down even while the
    // game is paused or stepped at a fixed rate.
    if (adBreaks_)
        adBreaks_->Pump(AdBreakSdk::Clock::now());
    world.Step(elapsed);
    if (autoplay_) {
        autoplay_->Tick(world);
        // Builds and upgrades both count as purchases. The viewer gets unscaled time, so its glide
        // and visit lengths ignore the game's time scale.
        const Autoplay::Counts& tally = autoplay_->Tally();
        autoplayViewer_.Update(world, tally.builds + tally.upgrades, world.time().unscaledTime,
                               world.time().unscaledDeltaTime);
    }
    ++framesRun_;
    if (world.QuitRequested())
        return false;

    // A waiting screenshot overrides the shortcut, because it is only taken inside Draw.
    if (minimised_ && !pendingScreenshot_) {
        // Nothing to draw into; do not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return true;
    }
    // Not an equality test: frames spent minimised are counted but return above, so the count may
    // already be past the limit when drawing resumes.
    const bool lastFrame = options_.frames && framesRun_ >= *options_.frames;
    if (lastFrame && options_.screenshot)
        RequestScreenshot(*options_.screenshot);
    Draw();
    window_->Swap();
    // Includes the swap, and with it any wait for vsync, but not the pacer's wait further down.
    const double work = NowSeconds() - frameStart;
    timer_.Add(work);
    // The first drawn frame has no predecessor, so it passes an interval of 0, which the panel
    // leaves out of its average.
    if (devPanel_)
        devPanel_->RecordFrame(previousFrameStart_ > 0 ? frameStart - previousFrameStart_ : 0, work);
    previousFrameStart_ = frameStart;
    if (lastFrame)
        return false;

    pacer_.Wait(FrameRateTarget());
    return true;
}

int Client::Run() {
    while (Frame()) {
    }
    if (options_.screenshot && !options_.frames && !screenshotSaved_ && screenshotError_.empty()) {
        // Without --frames the picture is of the last frame before the run ended.
        RequestScreenshot(*options_.screenshot);
        // No swap is needed, because Draw reads the picture from the buffer it has just drawn.
        Draw();
    }
    char line[160];
    std::snprintf(line, sizeof line, "frames=%d average=%.2fms slowest=%.2fms", timer_.Count(),
                  timer_.AverageMs(), timer_.SlowestMs());
    std::puts(line);
    std::fflush(stdout);
    Log::Info(std::string("Client: ") + line);
    if (options_.screenshot && !screenshotSaved_)
        return 1;
    return 0;
}

}  // namespace orc::app

// The sanitizer build reports memory that system libraries keep until the process ends (the
// D-Bus connection SDL opens, the GL driver's caches); they are not ours to free. Defined here,
// in a file every client program links, so the sanitizer runtime finds it.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    // In LeakSanitizer's format each line silences leaks whose stack contains a matching module,
    // function or source file name. The match is on part of the name, so libSDL2 also covers file
    // names with a version suffix.
    return "leak:libdbus-1.so\n"
           "leak:libSDL2\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}
