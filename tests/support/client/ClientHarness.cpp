/*
 * Runs the real client and its session in the test's process and moves them frame by frame.
 * `Start` needs the virtual display first, then settles the data folder and options, opens the
 * client, starts the session and attaches the one to the other. Everything that waits is built on
 * `RunUntil`, which runs frames until a condition holds or its budget is used up.
 */
#include "tests/support/client/ClientHarness.h"

#include <stb_image.h>
#include <stdlib.h>

#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/LevelController.h"
#include "game/core/GlobalControl.h"
#include "game/core/Scenes.h"
#include "game/ui/PanelBetaWindow.h"
#include "tests/support/client/XvfbDisplay.h"

namespace orc::app::testing {

bool LoadPicture(const std::filesystem::path& path, Picture& out) {
    int channels = 0;
    // Asks for four channels whatever the file holds, so a pixel is always four bytes, as
    // `Picture::At` expects.
    unsigned char* data = stbi_load(path.string().c_str(), &out.width, &out.height, &channels, 4);
    if (data == nullptr)
        return false;
    out.rgba.assign(data,
                    data + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    stbi_image_free(data);
    return true;
}

std::unique_ptr<ClientHarness> ClientHarness::Start(std::string& why, bool& noDisplay, Options options) {
    noDisplay = !XvfbDisplay::Ensure(why);
    if (noDisplay)
        return nullptr;
    // The constructor is private, which rules out `std::make_unique`.
    std::unique_ptr<ClientHarness> h(new ClientHarness());
    if (options.dataDir) {
        // Recorded at once, so the destructor removes the given folder even when a later step of
        // the start fails.
        h->givenFolder_ = *options.dataDir;
        h->folder_ = h->givenFolder_;
    } else {
        try {
            h->freshFolder_ = std::make_unique<test::TempFolder>("client");
        } catch (const std::exception& failure) {
            why = failure.what();
            return nullptr;
        }
        h->folder_ = h->freshFolder_->Path();
    }
    options.dataDir = h->folder_.string();
    options.mute = true;
    // A fixed game step per frame and no pacing, whatever the drawing costs.
    if (!options.frames)
        options.frames = 1 << 30;
    // A fixed seed unless the test names one, so runs start alike.
    options.seed = options.seed.value_or(7);
    std::string error;
    h->client_ = Client::Open(options, error);
    if (!h->client_) {
        why = "the client cannot open a window on Xvfb: " + error;
        return nullptr;
    }
    h->session_ = Session::Start(options, error);
    if (!h->session_) {
        why = "the session cannot start: " + error;
        return nullptr;
    }
    h->client_->Attach(*h->session_);
    return h;
}

ClientHarness::~ClientHarness() {
    // The client goes before the session it is attached to, and both before the data folder they
    // write into. A fresh folder goes last, as the first declared member.
    client_.reset();
    session_.reset();
    std::error_code ignored;
    if (!givenFolder_.empty())
        std::filesystem::remove_all(givenFolder_, ignored);
}

void ClientHarness::Frames(int count) {
    for (int i = 0; i < count; ++i)
        client_->Frame();
}

// The condition is checked before each frame and once more after the last, so a budget of zero
// still checks it once.
bool ClientHarness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        client_->Frame();
    }
    return condition();
}

bool ClientHarness::ContinuePastWelcome() {
    if (!game::PanelBetaWindow::HasInstance())
        return false;
    const game::PanelBetaWindow* panel = game::PanelBetaWindow::Instance();
    const Button* next = panel == nullptr || !panel->IsVisible() ? nullptr : panel->ContinueButton();
    const std::optional<UiRect> rect =
        next == nullptr ? std::nullopt : RectTransform::Of(next->gameObject()).ScreenRect();
    if (!rect)
        return false;
    // Taps through the event system at the button's centre, as a player's tap would arrive.
    world().System<EventSystem>().Tap(rect->Center());
    return true;
}

bool ClientHarness::SettleInGameScene(bool skipIntro, int maxFrames) {
    World& w = world();
    auto level = []() -> game::LevelController* {
        return game::GlobalControl::HasInstance() ? game::GlobalControl::Instance()->CurrentLevelController()
                                                  : nullptr;
    };
    // Both waits share one budget: if the scene takes 600 of 3600 frames to appear, 3000 remain
    // for the camera to rest.
    const int start = client_->FramesRun();
    if (!RunUntil(
            [&] { return w.scenes().ActiveSceneBuildIndex() == game::Scenes::Game && level() != nullptr; },
            maxFrames)) {
        return false;
    }
    if (skipIntro)
        level()->SkipIntro();
    // A position far from any camera, so the first comparison cannot count as rest. Ten unmoved
    // checks in a row are needed, and any movement starts the count again.
    Vec3 last{1e9f, 0, 0};
    int still = 0;
    return RunUntil(
        [&] {
            // A first start greets the player with the beta panel, which stops the game clock.
            ContinuePastWelcome();
            const Camera* camera = Camera::Main(w);
            if (camera == nullptr || level() == nullptr || level()->IsPlayingIntro())
                return false;
            still = Distance(camera->Position(), last) < 1e-4f ? still + 1 : 0;
            last = camera->Position();
            return still >= 10;
        },
        maxFrames - (client_->FramesRun() - start));
}

bool ClientHarness::Screenshot(const std::filesystem::path& path, Picture& out) {
    client_->RequestScreenshot(path);
    // The request is served by the next frame, so one must run before the file can be read back.
    client_->Frame();
    return client_->ScreenshotSaved() && LoadPicture(path, out);
}

}  // namespace orc::app::testing
